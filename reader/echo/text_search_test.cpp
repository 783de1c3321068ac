/*
 * Checks ScanForText and FoundTextIn against small row tables. StateWithRows fills the rows of one
 * view mode; a test then sets the search fields by hand, scans, and compares the fields the scan
 * leaves and the progress events it sent. FoundTextIn is tried on hand-set hit fields, with no
 * scan before it.
 */
#include "reader/echo/text_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ftn/hudson/test_support.h"

namespace echo {
namespace {

using hudson::testing::RecordingProgress;
// The rows go into the table of the mode that also becomes ViewMode, since a scan finds both its
// row count and its rows through that mode.
std::unique_ptr<reader::ReaderState> StateWithRows(uint16_t mode,
                                                   const std::vector<std::string>& rows) {
  auto state = std::make_unique<reader::ReaderState>();
  state->ViewMode = mode;
  state->RowCount[mode] = static_cast<uint16_t>(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) state->Rows(mode)[i] = rows[i];
  return state;
}

// The last field of each row starts at index 15, so a match at its start has the 1-based position
// 16.
const std::vector<std::string> kRows = {
    "    1 Henk     Welcome",                // 0
    "    2 Olaf     RE: Welcome re: again",  // 1: two hits
    "    3 Bas      Re: Welcome",            // 2
    "    4 Ans      \x84pfel und Birnen",    // 3: CP437 a-umlaut
    "    5 Wim      \x8Epfel",               // 4: CP437 A-umlaut
};

TEST(ScanForText, FindsRowByRowFromSearchRow) {
  struct Case {
    const char* name;
    std::string text;
    uint16_t from;
    std::optional<uint16_t> hit;
    uint16_t position;
    uint16_t next_row;
  };
  // Without a hit the scan ends at the row count, 5; a start at 900 stays 900 because the loop is
  // never entered.
  const Case cases[] = {
      {"re: finds RE: in any case", "re:", 0, 1, 16, 2},
      {"the next search goes on with the next row, not the second hit", "re:", 2, 2, 16, 3},
      {"letters outside a..z match exactly", "\x84pfel", 0, 3, 16, 4},
      {"an accented capital is not the small letter", "\x8Epfel", 0, 4, 16, 5},
      {"a first row hit", "HENK", 0, 0, 7, 1},
      {"nothing after the last hit", "welcome", 3, std::nullopt, 0, 5},
      {"an empty text matches nothing", "", 0, std::nullopt, 0, 5},
      {"a SearchRow beyond a shorter view examines nothing", "henk", 900, std::nullopt, 0, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = StateWithRows(reader::vmEchoList, kRows);
    state->SearchText = c.text;
    state->SearchRow = c.from;
    RecordingProgress progress;
    EXPECT_EQ(ScanForText(*state, progress), c.hit.has_value());
    EXPECT_EQ(state->SearchHit, c.hit);
    if (c.hit) {
      EXPECT_EQ(state->SearchPosition, c.position);
    }
    EXPECT_EQ(state->SearchRow, c.next_row);
    // Five rows give 4, the index of the last one. The box opens and closes even when no row is
    // stepped.
    EXPECT_EQ(progress.events.front(), "Searching... 4");
    EXPECT_EQ(progress.events.back(), "close");
  }
}

TEST(ScanForText, KeepsTheTextUpperCasedAndStepsEachRow) {
  auto state = StateWithRows(reader::vmEchoMessage, kRows);
  state->SearchText = "re: welcome";
  state->SearchRow = 0;
  state->SearchHit = 3;  // from an earlier scan: gone until the next hit
  RecordingProgress progress;
  EXPECT_TRUE(ScanForText(*state, progress));
  EXPECT_EQ(state->SearchText, "RE: WELCOME");
  EXPECT_EQ(progress.events, (std::vector<std::string>{"Searching... 4", "0", "1", "close"}));
}

TEST(ScanForText, ViewWithoutRowsFindsNothing) {
  auto state = StateWithRows(reader::vmEchoMessage, {});
  state->SearchText = std::string("x");  // not a literal: g++ 12 -O3 warns falsely on that
  state->SearchHit = 2;
  RecordingProgress progress;
  EXPECT_FALSE(ScanForText(*state, progress));
  EXPECT_EQ(state->SearchHit, std::nullopt);
  // A row count of 0 returns before the box is shown, but after the old hit is cleared.
  EXPECT_TRUE(progress.events.empty());
}

TEST(FoundTextIn, OnlyTheHitRowWhileSearching) {
  auto state = StateWithRows(reader::vmEchoMessage, kRows);
  state->SearchText = "WELCOME";
  state->SearchHit = 2;
  state->SearchPosition = 14;
  EXPECT_EQ(FoundTextIn(*state, 2), std::nullopt);  // no search running
  state->SearchActive = true;
  // The 1-based position 14 becomes start 13, and the length is that of WELCOME; the row's own
  // text is not looked at.
  EXPECT_EQ(FoundTextIn(*state, 2), (FoundText{13, 7}));
  EXPECT_EQ(FoundTextIn(*state, 1), std::nullopt);
  state->SearchHit.reset();
  EXPECT_EQ(FoundTextIn(*state, 2), std::nullopt);
}

}  // namespace
}  // namespace echo
