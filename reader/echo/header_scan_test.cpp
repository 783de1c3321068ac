/*
 * Runs ScanAreaHeaders over an in-memory message base and compares three things: the returned
 * ScanResult, the rows, counts and entries left in the ReaderState, and what was shown on screen.
 * Each scan starts from a state whose area cursor selects board 3, while the FakeScanner may also
 * hold headers of other boards that must not be listed. One Recorder is passed both as progress
 * box and as reporter, so the order of closing the one and raising an error in the other can be
 * checked too. Box texts are compared byte for byte, including their leading 03h.
 */
#include "reader/echo/header_scan.h"

#include <gtest/gtest.h>

#include "reader/echo/message_rows.h"
#include "reader/echo/test_support.h"

namespace echo {
namespace {

using reader::ReaderState;
using testing::FakeScanner;
using testing::MakeHeader;
using testing::Recorder;

// Area cursor on the second area, which is board 3.
ReaderState AreaOnBoard3() {
  ReaderState state;
  // List rows count from 0 but the area table is used from 1, so cursor row 1 belongs to
  // AreaTable[2].
  state.CurrentRow[reader::vmAreaList] = 1;
  state.AreaTable[2].Board = 3;
  // Message 4 of the first test is addressed to this name, which is what makes it esForMe.
  state.Config.UserName.Assign("Ann Point");
  return state;
}

// Of six headers five are on board 3. Messages 1 and 6 count as unread, 3 as read, 4 as for me and
// 5 as deleted, which gives the statistics 2, 1, 1 and 1. The filter "TROLL" has to match "A
// Troll", so it works on part of the name and ignores case.
TEST(ScanAreaHeaders, FillsRowsEntriesAndStatistics) {
  ReaderState state = AreaOnBoard3();
  state.Config.IgnoreFrom[0].Assign("TROLL");
  state.EntryStates[0].Changed = true;  // left over from an earlier list
  FakeScanner scanner({
      MakeHeader({.number = 1, .board = 3}),
      MakeHeader({.number = 2, .board = 4}),
      MakeHeader({.number = 3, .attr = hudson::kAttrReceived, .board = 3}),
      MakeHeader({.number = 4, .to = "Ann Point", .board = 3}),
      MakeHeader({.number = 5, .attr = 0x11, .board = 3}),
      MakeHeader({.number = 6, .from = "A Troll", .board = 3}),
  });
  Recorder ui;
  const ScanResult result = ScanAreaHeaders(state, scanner, ui, nullptr, ui);

  EXPECT_EQ(scanner.board(), 3);
  EXPECT_EQ(result.outcome, ScanOutcome::kListed);
  EXPECT_EQ(result.count, 5);
  EXPECT_EQ(result.found, 5u);
  EXPECT_FALSE(result.truncated);
  EXPECT_EQ(state.RowCount[reader::vmEchoList], 5);
  // The filtered message shows deleted but counts as the unread it is.
  EXPECT_EQ(result.statistics, (ScanStatistics{.unread = 2, .read = 1, .deleted = 1, .for_me = 1}));

  const uint8_t states[] = {reader::esUnread, reader::esRead, reader::esForMe, reader::esDeleted,
                            reader::esDeleted};
  const uint16_t numbers[] = {1, 3, 4, 5, 6};
  // Record numbers are positions in the whole base, not on the board: message 2 of board 4
  // occupies record 1, so the listed records jump from 0 to 2.
  const uint16_t records[] = {0, 2, 3, 4, 5};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The false is the Changed flag; for entry 0 it was set before the scan, so this also proves
    // that the scan clears it.
    EXPECT_EQ(state.EntryStates[i], (reader::EntryState{states[i], numbers[i], false, records[i]}));
    EXPECT_EQ(state.Rows(reader::vmEchoList)[i].substr(0, 5), "    " + std::to_string(numbers[i]));
  }
  // The 5 is the maximum of the progress box, the active count of board 3 and not the six headers
  // of the base.
  EXPECT_EQ(ui.progress, (std::vector<std::string>{"show Reading echoarea 5", "close"}));
  EXPECT_EQ(ui.steps, (std::vector<uint16_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(ScanAreaHeaders, EmptyBoardListsNothing) {
  ReaderState state = AreaOnBoard3();
  FakeScanner scanner({MakeHeader({.number = 1, .board = 4})});
  Recorder ui;
  const ScanResult result = ScanAreaHeaders(state, scanner, ui, nullptr, ui);
  EXPECT_EQ(result.outcome, ScanOutcome::kEmpty);
  EXPECT_EQ(state.RowCount[reader::vmEchoList], 0);
  // The box has to be closed on the empty path as well, or it would stay on screen under the
  // caller's warning.
  EXPECT_EQ(ui.progress.back(), "close");
  EXPECT_TRUE(ui.boxes.empty());  // the caller warns
  EXPECT_EQ(NoMessagesText(), "\x03No messages in this area");
}

// The memory test reports low on its second call, after message 20 of 25. By then rows have been
// built, so the check that all 25 are empty shows that the scan takes back what it had already
// listed.
TEST(ScanAreaHeaders, LowMemoryAtATenthMessageDropsTheList) {
  ReaderState state = AreaOnBoard3();
  std::vector<hudson::MessageHeader> headers;
  for (uint16_t n = 1; n <= 25; ++n) headers.push_back(MakeHeader({.number = n, .board = 3}));
  FakeScanner scanner(headers);
  Recorder ui;
  int tests = 0;
  const ScanResult result = ScanAreaHeaders(
      state, scanner, ui, [&] { return ++tests == 2; }, ui);
  EXPECT_EQ(result.outcome, ScanOutcome::kOutOfMemory);
  EXPECT_EQ(tests, 2);  // after the 10th and the 20th message
  EXPECT_EQ(state.RowCount[reader::vmEchoList], 0);
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(state.Rows(reader::vmEchoList)[i].empty()) << i;
  // The progress box must be gone before the error box appears.
  EXPECT_EQ(ui.events, (std::vector<std::string>{"close", "box"}));
  EXPECT_EQ(ui.boxes, (std::vector<std::string>{
                          "error: \x03Out of memory while scanning messageheaders.Please pack "
                          "your messagebase before retrying"}));
}

// With 1005 live messages the first five are dropped, so row i holds message i + 6: row 0 is
// message 6 and row 999 is message 1005. The five dropped ones are the only read ones, hence
// statistics of 1000 unread and nothing else.
TEST(ScanAreaHeaders, MoreThanTheListHoldsKeepsTheNewest) {
  ReaderState state = AreaOnBoard3();
  std::vector<hudson::MessageHeader> headers;
  for (uint16_t n = 1; n <= 1005; ++n) {
    // Messages 1..5 are read, the rest unread; one foreign message among them.
    headers.push_back(
        MakeHeader({.number = n, .attr = n <= 5 ? hudson::kAttrReceived : uint8_t{0}, .board = 3}));
    if (n == 500) headers.push_back(MakeHeader({.number = 9999, .board = 7}));
  }
  FakeScanner scanner(headers);
  Recorder ui;
  const ScanResult result = ScanAreaHeaders(
      state, scanner, ui, [] { return false; }, ui);
  EXPECT_EQ(result.outcome, ScanOutcome::kListed);
  EXPECT_TRUE(result.truncated);
  EXPECT_EQ(result.found, 1005u);
  EXPECT_EQ(result.count, 1000);
  EXPECT_EQ(state.RowCount[reader::vmEchoList], 1000);
  EXPECT_EQ(result.statistics, (ScanStatistics{.unread = 1000}));
  for (int i = 0; i < 1000; ++i) {
    const uint16_t number = static_cast<uint16_t>(i + 6);
    ASSERT_EQ(state.EntryStates[i].MsgNum, number) << i;
    // The foreign message sits at record 500, right after message 500. Up to there a message's
    // record is its number less one (500 is at 499); from 501 on the two are equal.
    ASSERT_EQ(state.EntryStates[i].HeaderRec, number <= 500 ? number - 1 : number) << i;
    ASSERT_EQ(state.Rows(reader::vmEchoList)[i],
              BuildMessageRow(headers[state.EntryStates[i].HeaderRec]))
        << i;
  }
  EXPECT_TRUE(state.Rows(reader::vmEchoList)[1000].empty());
  EXPECT_EQ(TruncatedAreaText(result.found),
            "\x03This area holds 1005 messages; only the newest 1000 are listed");
}

// The boundary of the case above: exactly 1000 messages fill the list without setting truncated.
// The scan also passes many tenth messages with an empty LowMemoryTest, so an empty function has
// to be accepted.
TEST(ScanAreaHeaders, ExactlyAFullListIsNotCut) {
  ReaderState state = AreaOnBoard3();
  std::vector<hudson::MessageHeader> headers;
  for (uint16_t n = 1; n <= 1000; ++n) headers.push_back(MakeHeader({.number = n, .board = 3}));
  FakeScanner scanner(headers);
  Recorder ui;
  const ScanResult result = ScanAreaHeaders(state, scanner, ui, nullptr, ui);
  EXPECT_FALSE(result.truncated);
  EXPECT_EQ(result.count, 1000);
  EXPECT_EQ(state.EntryStates[0].MsgNum, 1);
  EXPECT_EQ(state.EntryStates[999].MsgNum, 1000);
}

// Numbers are padded to three columns but not cut, so 1234 takes four. The literal is split after
// \x03 because a hex escape takes in all hex digits that follow, and the D and e of "Deleted" are
// such digits.
TEST(StatisticsText, TwoCentredLinesWithNumbersInThree) {
  EXPECT_EQ(StatisticsText({.unread = 5, .read = 120, .deleted = 0, .for_me = 1234}),
            "\x03Unread:   5     Read: 120\n\x03"
            "Deleted:   0   For me: 1234");
}

}  // namespace
}  // namespace echo
