/*
 * Loads small ZOLT.CTL texts into a ReaderState and checks what reaches it. WithAreas builds a
 * whole file around the area lines under test, and Loader supplies hooks that record the opened
 * base and give each board its own count, so the number in a row tells which board it came from.
 * Seeded old values show what a load clears and keeps, and how a bad line differs from a missing
 * file.
 */
#include "reader/config/reader_configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/text.h"

namespace config {
namespace {

using reader::ReaderState;
using reader::vmAreaList;

const char kHead[] =
    "Joe Point\nAKAs\n2:280/1.3\n.\n/fido/base/\nvi\n/fido/tools\ntoss\nscan\npack\nlink\n"
    "Origins\nA first origin\n.\n";
const char kTail[] =
    "Ignore from\n.\nIgnore subject\n.\n/fido/netmail\n.\n.\n.\nY\nN\nY\nreserved\n";

// Each area line must bring its own newline. The "." added here ends the list, so an empty string
// gives a file without areas.
std::string WithAreas(const std::string& area_lines) {
  return std::string(kHead) + "Areas\n" + area_lines + ".\n" + kTail;
}

// Loads `text` into `state`; boards report 100 + board as their count, and
// the opened directories are recorded.
struct Loader {
  std::vector<std::string> opened;
  BaseHooks Hooks() {
    BaseHooks hooks;
    // The hook captures this, so the Loader must outlive the hooks it hands out.
    hooks.open_base = [this](const std::string& dir) { opened.push_back(dir); };
    hooks.active_count = [](int board) { return static_cast<uint16_t>(100 + board); };
    return hooks;
  }
};

TEST(ReaderConfiguration, AreaRowsCarryTheBoardsCounts) {
  auto state = std::make_unique<ReaderState>();
  Loader loader;
  const std::string name70(70, 'N');
  ASSERT_TRUE(ParseReaderConfiguration(WithAreas("  5 1 2 LOCAL.CHAT Local chat area\n"
                                                 "017 2 0 FIDO.TEST\n"
                                                 " 12 3 4 " +
                                                 name70 + "\n"),
                                       *state, loader.Hooks())
                  .ok());
  const ReaderState& s = *state;
  EXPECT_EQ(loader.opened, std::vector<std::string>{"/fido/base"});
  ASSERT_EQ(s.RowCount[vmAreaList], 3);
  EXPECT_EQ(s.RowTables[vmAreaList][0], BuildAreaRow("LOCAL.CHAT Local chat area", 105));
  // "017" is read as decimal 17, giving 100 + 17 = 117; an octal reading would give 115.
  EXPECT_EQ(s.RowTables[vmAreaList][1], BuildAreaRow("FIDO.TEST", 117));
  // 2 spaces + 70 characters = 72, padded with 3 to column 75, then 4 for the count: 79.
  EXPECT_EQ(s.RowTables[vmAreaList][2].size(), 79u);
  EXPECT_EQ(s.RowTables[vmAreaList][2], "  " + name70 + "   " + " 112");
  EXPECT_EQ(s.RowTables[vmAreaList][3], "");
  EXPECT_EQ(s.AreaTable[1].Board, 5);
  EXPECT_EQ(s.AreaTable[1].AkaIndex, 1);
  EXPECT_EQ(s.AreaTable[1].OriginIndex, 2);
  EXPECT_EQ(s.AreaTable[2].Name.str(), "FIDO.TEST");
  EXPECT_EQ(s.Config.UserName.str(), "Joe Point");
  EXPECT_EQ(s.OriginLines[1], "A first origin");
  EXPECT_EQ(s.CurrentAka, 1);
  EXPECT_EQ(BuildAreaRow("A", 7), "  A" + std::string(72, ' ') + "   7");
}

TEST(ReaderConfiguration, TwoHundredAreasAndNone) {
  std::string areas;
  for (int i = 1; i <= 200; ++i) {
    // Boards run down as slots go up: slot 200 has board 201 - 200 = 1 and so count 101. Mixing up
    // slot and board would show.
    areas += base::RightAligned(201 - i, 3) + " 10 9 AREA" + std::to_string(i) + "\n";
  }
  auto state = std::make_unique<ReaderState>();
  Loader loader;
  ASSERT_TRUE(ParseReaderConfiguration(WithAreas(areas), *state, loader.Hooks()).ok());
  EXPECT_EQ(state->RowCount[vmAreaList], 200);
  EXPECT_EQ(state->RowTables[vmAreaList][199], BuildAreaRow("AREA200", 101));
  EXPECT_EQ(state->RowTables[vmAreaList][200], "");

  // The same state is loaded again, so the rows of the first load must be cleared.
  ASSERT_TRUE(ParseReaderConfiguration(WithAreas(""), *state, loader.Hooks()).ok());
  EXPECT_EQ(state->RowCount[vmAreaList], 0);
  EXPECT_EQ(state->RowTables[vmAreaList][0], "");
}

TEST(ReaderConfiguration, LoadingStartsFromAClearState) {
  auto state = std::make_unique<ReaderState>();
  ReaderState& s = *state;
  s.Config.IgnoreFrom[3] = std::string_view("OLD");
  s.Config.AreaStatistics = true;
  s.OriginLines[5] = "old origin";
  s.CurrentAka = 4;
  s.ShowHidden = true;
  s.Config.ShowHidden = true;
  s.RowTables[vmAreaList][1] = "old row";
  ASSERT_TRUE(ParseReaderConfiguration(WithAreas("  5 1 0 LOCAL.CHAT\n"), s, BaseHooks{}).ok());
  EXPECT_EQ(s.Config.IgnoreFrom[3].str(), "");
  EXPECT_EQ(s.OriginLines[5], "");
  EXPECT_EQ(s.CurrentAka, 1);
  EXPECT_FALSE(s.ShowHidden);
  EXPECT_FALSE(s.Config.ShowHidden);
  EXPECT_TRUE(s.Config.AreaStatistics);  // from the file
  // This load builds row 0 alone; the old row 1 goes because the whole table is cleared first.
  EXPECT_EQ(s.RowTables[vmAreaList][1], "");
  // Without hooks no base is opened and every count is 0.
  EXPECT_EQ(s.RowTables[vmAreaList][0], BuildAreaRow("LOCAL.CHAT", 0));
}

TEST(ReaderConfiguration, AnAreaSlotKeepsItsCounters) {
  auto state = std::make_unique<ReaderState>();
  state->AreaTable[1].UnreadCount = 12;
  state->AreaTable[1].ForMeCount = 3;
  ASSERT_TRUE(
      ParseReaderConfiguration(WithAreas("  5 1 0 LOCAL.CHAT\n"), *state, BaseHooks{}).ok());
  EXPECT_EQ(state->AreaTable[1].Board, 5);
  EXPECT_EQ(state->AreaTable[1].UnreadCount, 12);
  EXPECT_EQ(state->AreaTable[1].ForMeCount, 3);
}

TEST(ReaderConfiguration, AnErrorKeepsWhatWasReadBeforeIt) {
  auto state = std::make_unique<ReaderState>();
  state->ShowHidden = true;
  Loader loader;
  base::Status status = ParseReaderConfiguration(WithAreas("  5 1 0 LOCAL.CHAT\n  0 1 0 BAD\n"),
                                                 *state, loader.Hooks());
  EXPECT_EQ(status.code(), kConfigBadLine);
  EXPECT_EQ(status.message(), "Error in ZOLT.CTL line 17: board 0 outside 1..200");
  EXPECT_EQ(loader.opened, std::vector<std::string>{"/fido/base"});
  EXPECT_EQ(state->Config.UserName.str(), "Joe Point");
  EXPECT_EQ(state->RowCount[vmAreaList], 1);
  EXPECT_EQ(state->RowTables[vmAreaList][0], BuildAreaRow("LOCAL.CHAT", 105));
  // The state's own ShowHidden is reset only by a load that succeeds.
  EXPECT_TRUE(state->ShowHidden);
}

TEST(ReaderConfiguration, AMissingFileLeavesTheState) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/zolt-reader-config-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  auto state = std::make_unique<ReaderState>();
  state->Config.UserName = std::string_view("Kept");
  state->CurrentAka = 3;
  EXPECT_EQ(LoadReaderConfiguration(dir, *state, BaseHooks{}).code(), kConfigNotFound);
  EXPECT_EQ(state->Config.UserName.str(), "Kept");
  EXPECT_EQ(state->CurrentAka, 3);

  // The temporary stream closes at the end of this statement, so the text is written out before
  // the load. The lower-case name exercises the search in any letter case.
  std::ofstream(dir + "/zolt.ctl", std::ios::binary) << WithAreas("  5 1 0 LOCAL.CHAT\n");
  ASSERT_TRUE(LoadReaderConfiguration(dir, *state, BaseHooks{}).ok());
  EXPECT_EQ(state->Config.UserName.str(), "Joe Point");
  EXPECT_EQ(state->CurrentAka, 1);
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace config
