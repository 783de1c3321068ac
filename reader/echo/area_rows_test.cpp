/*
 * Checks the text of single area rows first, then which rows RebuildAreaRows touches, and last
 * when AreaRowRefresh decides to call it. The rows start in the form the configuration loader
 * gives them, and column 58, where the counts begin, is the point at which the checks cut them.
 */
#include "reader/echo/area_rows.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"

namespace echo {
namespace {

using reader::ReaderState;

// Leaves Board at its default, so a record from here describes the counts of a board and not an
// area.
reader::AreaRecord Counts(int16_t unread, int16_t read, int16_t deleted) {
  reader::AreaRecord a;
  a.UnreadCount = unread;
  a.ReadCount = read;
  a.DeletedCount = deleted;
  return a;
}

// The row the configuration loader builds: two spaces, the name padded to 75,
// the active count in 4.
std::string LoaderRow(std::string_view name, int active) {
  return base::PadRight("  " + std::string(name), 75) + base::RightAligned(active, 4);
}

TEST(BuildAreaRow, CutsTo58AndAppendsTheFourCounts) {
  const std::string row = BuildAreaRow(LoaderRow("FIDO.TEST", 12), Counts(3, 1234, 0));
  EXPECT_EQ(row, base::PadRight("  FIDO.TEST", 58) +
                     "\xB3   3\xB3"
                     "1234\xB3   0\xB3"
                     "1237\xB3");
  // Five bars and four fields of four characters make the 21.
  EXPECT_EQ(row.size(), 58u + 21u);

  // A name of more than 56 characters is cut so the counts start at column 59.
  const std::string long_name(60, 'N');
  const std::string cut = BuildAreaRow(LoaderRow(long_name, 1), Counts(0, 0, 0));
  EXPECT_EQ(cut.substr(0, 58), "  " + std::string(56, 'N'));
  EXPECT_EQ(cut.substr(58), "\xB3   0\xB3   0\xB3   0\xB3   0\xB3");

  // Rebuilding a rebuilt row gives the new counts, not a second set.
  EXPECT_EQ(BuildAreaRow(row, Counts(0, 1, 2)),
            base::PadRight("  FIDO.TEST", 58) + "\xB3   0\xB3   1\xB3   2\xB3   3\xB3");
}

TEST(BuildAreaRow, CountsTooWideForTheirFieldAreShownInThousands) {
  struct Case {
    int16_t unread, read, deleted;
    const char* counts;
  };
  // The thousands are cut and not rounded, also below zero: -32768 gives "-32k". The total is
  // formed from the full counts: 3 * 32767 is 98301 and shows "98k", where adding the shown values
  // would give 96.
  const Case cases[] = {
      {9999, 0, 0,
       "\xB3"
       "9999\xB3   0\xB3   0\xB3"
       "9999\xB3"},
      {10000, 0, 0, "\xB3 10k\xB3   0\xB3   0\xB3 10k\xB3"},
      {16384, 16000, 2, "\xB3 16k\xB3 16k\xB3   2\xB3 32k\xB3"},
      {32767, 32767, 32767, "\xB3 32k\xB3 32k\xB3 32k\xB3 98k\xB3"},
      {-999, -32768, 0, "\xB3-999\xB3-32k\xB3   0\xB3-33k\xB3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    const std::string row = BuildAreaRow(LoaderRow("BIG", 0), Counts(c.unread, c.read, c.deleted));
    EXPECT_EQ(row.substr(58), c.counts);
    EXPECT_EQ(row.size(), 79u);
  }
}

TEST(RebuildAreaRows, TakesEachAreasBoardCountsForTheVisibleRowsAndOneMore) {
  ReaderState state;
  const int areas = 6;
  state.RowCount[reader::vmAreaList] = areas;
  for (int i = 0; i < areas; ++i) {
    state.Rows(reader::vmAreaList)[i] = LoaderRow("AREA" + std::to_string(i), 0);
    state.AreaTable[i + 1].Board = static_cast<uint8_t>(10 + i);
    // An area's Board is in slot i + 1, but its counts are in the slot numbered by that board. The
    // assignment replaces the whole record, Board included, so boards 10..15 must stay clear of
    // the area slots 1..6.
    state.AreaTable[10 + i] = Counts(static_cast<int16_t>(i), 0, 0);
  }
  // Slot 4 belongs to row 3, which would otherwise show the 3 unread messages of board 13.
  state.AreaTable[4].Board = 0;  // a board the loader could not take counts nowhere

  RebuildAreaRows(state, 1, 2);  // rows 1, 2 and 3
  const auto& rows = state.Rows(reader::vmAreaList);
  EXPECT_EQ(rows[0].size(), 79u);  // untouched loader row
  EXPECT_EQ(rows[1].substr(58, 5), "\xB3   1");
  EXPECT_EQ(rows[2].substr(58, 5), "\xB3   2");
  EXPECT_EQ(rows[3].substr(58), "\xB3   0\xB3   0\xB3   0\xB3   0\xB3");
  EXPECT_EQ(rows[4].size(), 79u);

  // The range would run to row 27, but RowCount is 6, so only rows 4 and 5 are rebuilt.
  RebuildAreaRows(state, 4, 23);  // stops at the last area
  EXPECT_EQ(rows[5].substr(58, 5), "\xB3   5");
  EXPECT_TRUE(rows[6].empty());
}

TEST(AreaRowRefresh, RebuildsOnFirstDrawWhenTheVisibleRowsChangeAndAfterInvalidate) {
  ReaderState state;
  state.RowCount[reader::vmAreaList] = 1;
  state.Rows(reader::vmAreaList)[0] = LoaderRow("A", 0);
  state.AreaTable[1].Board = 1;
  AreaRowRefresh refresh;
  EXPECT_TRUE(refresh.Refresh(state, 0, 23));
  // A changed count alone is not noticed: Refresh compares only top and height, and the row keeps
  // its old text until Invalidate.
  state.AreaTable[1].UnreadCount = 4;
  EXPECT_FALSE(refresh.Refresh(state, 0, 23));
  EXPECT_EQ(state.Rows(reader::vmAreaList)[0].substr(58, 5), "\xB3   0");
  refresh.Invalidate();
  EXPECT_TRUE(refresh.Refresh(state, 0, 23));
  EXPECT_EQ(state.Rows(reader::vmAreaList)[0].substr(58, 5), "\xB3   4");
  // The only area is row 0, so nothing is rebuilt from row 1 on; the result is still true because
  // top has changed.
  EXPECT_TRUE(refresh.Refresh(state, 1, 23));
  EXPECT_TRUE(refresh.Refresh(state, 1, 40));  // a taller view shows rows not built yet
  EXPECT_FALSE(refresh.Refresh(state, 1, 40));
}

TEST(AreaRowPaletteEntry, NormalAndCurrent) {
  EXPECT_EQ(AreaRowPaletteEntry(false), 75);
  EXPECT_EQ(AreaRowPaletteEntry(true), 76);
}

}  // namespace
}  // namespace echo
