/*
 * Checks the board counters without a message base: headers are made in memory and handed to
 * CountBoards through a lambda, or counters are preset and single moves applied to them. Expected
 * values are written in the order unread, read, deleted. OpenAreaState prepares an open area whose
 * slot and board number differ, so that a change made in the wrong slot shows up.
 */
#include "reader/echo/board_counts.h"

#include <gtest/gtest.h>

#include <vector>

#include "reader/echo/test_support.h"

namespace echo {
namespace {

using reader::ReaderState;
using testing::MakeHeader;

struct Counts {
  int unread, read, deleted;
  friend bool operator==(const Counts&, const Counts&) = default;
};
Counts CountsOf(const ReaderState& s, int slot) {
  const auto& a = s.AreaTable[slot];
  return {a.UnreadCount, a.ReadCount, a.DeletedCount};
}

void CountAll(ReaderState& state, const std::vector<hudson::MessageHeader>& headers) {
  // at() throws if a record past the vector is asked for, so an overrun fails the test instead of
  // reading stray memory.
  CountBoards(state, static_cast<uint16_t>(headers.size()),
              [&](uint16_t r) { return headers.at(r); });
}

TEST(CountBoards, CountsEachHeaderByItsBits) {
  struct Case {
    const char* name;
    uint8_t attr;
    Counts expected;
  };
  const Case cases[] = {
      {"neither bit is unread", 0x00, {1, 0, 0}},
      {"received is read", 0x10, {0, 1, 0}},
      {"received and deleted is deleted", 0x11, {0, 0, 1}},
      {"removed while unread is nowhere", 0x01, {0, 0, 0}},
      {"other bits do not matter", 0x20 | 0x40 | 0x08, {1, 0, 0}},
      {"received local is read", 0x50, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderState state;
    CountAll(state, {MakeHeader({.attr = c.attr, .board = 5})});
    EXPECT_EQ(CountsOf(state, 5), c.expected);
  }
}

TEST(CountBoards, ZeroesFirstAndSkipsBoardsOutOfRange) {
  ReaderState state;
  // Presets the slots with 9, so that slot 2, which no header names, proves the zeroing.
  for (int b = 1; b <= reader::kMaxAreas; ++b) {
    state.AreaTable[b].UnreadCount = 9;
    state.AreaTable[b].ForMeCount = 9;
  }
  // Boards 0, 201 and 255 are skipped. Board 200 gets one unread and one deleted message, and
  // board 1 one unread.
  CountAll(state, {MakeHeader({.board = 0}), MakeHeader({.board = 201}), MakeHeader({.board = 255}),
                   MakeHeader({.board = 200}), MakeHeader({.attr = 0x11, .board = 200}),
                   MakeHeader({.board = 1})});
  EXPECT_EQ(CountsOf(state, 200), (Counts{1, 0, 1}));
  EXPECT_EQ(CountsOf(state, 1), (Counts{1, 0, 0}));
  EXPECT_EQ(CountsOf(state, 2), (Counts{0, 0, 0}));
  EXPECT_EQ(state.AreaTable[2].ForMeCount, 0);
  EXPECT_EQ(CountsOf(state, 0), (Counts{0, 0, 0}));  // slot 0 stays unused
}

TEST(CountBoards, ReadsEveryRecordOnce) {
  ReaderState state;
  std::vector<uint16_t> asked;
  CountBoards(state, 3, [&](uint16_t r) {
    // Logs each requested record, so a skipped or repeated read, or a changed order, shows in the
    // comparison.
    asked.push_back(r);
    return MakeHeader({.board = 4});
  });
  EXPECT_EQ(asked, (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ(CountsOf(state, 4), (Counts{3, 0, 0}));
}

// The open area is the area-list cursor's slot; its counts live in the slot
// named by its board.
ReaderState OpenAreaState(uint16_t mode) {
  ReaderState state;
  state.ViewMode = mode;
  state.CurrentRow[reader::vmAreaList] = 1;  // second configured area, slot 2
  state.AreaTable[2].Board = 7;
  // All three start at 5, so a move in either direction is visible: unread to read gives 4, 6, 5.
  state.AreaTable[7].UnreadCount = 5;
  state.AreaTable[7].ReadCount = 5;
  state.AreaTable[7].DeletedCount = 5;
  return state;
}

TEST(AdjustAreaCounts, MovesOneMessageBetweenTheOpenBoardsCounts) {
  struct Case {
    const char* name;
    uint8_t from, to;
    Counts expected;
  };
  const Case cases[] = {
      {"unread to read", reader::esUnread, reader::esRead, {4, 6, 5}},
      {"for me to read takes it from unread", reader::esForMe, reader::esRead, {4, 6, 5}},
      {"read to deleted", reader::esRead, reader::esDeleted, {5, 4, 6}},
      {"deleted to unread", reader::esDeleted, reader::esUnread, {6, 5, 4}},
      {"read to read leaves the counts", reader::esRead, reader::esRead, {5, 5, 5}},
  };
  for (uint16_t mode : {reader::vmEchoList, reader::vmEchoMessage}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ReaderState state = OpenAreaState(mode);
      AdjustAreaCounts(state, c.from, c.to);
      EXPECT_EQ(CountsOf(state, 7), c.expected);
      // Slot 2 is the open area itself; its own counters must stay at zero, as the counts belong
      // to board 7.
      EXPECT_EQ(CountsOf(state, 2), (Counts{0, 0, 0}));
    }
  }
}

TEST(AdjustAreaCounts, DoesNothingOutsideTheEchoModesOrWithoutABoard) {
  for (uint16_t mode : {reader::vmAreaList, reader::vmNetmailList, reader::vmNetmailMessage}) {
    ReaderState state = OpenAreaState(mode);
    AdjustAreaCounts(state, reader::esUnread, reader::esRead);
    EXPECT_EQ(CountsOf(state, 7), (Counts{5, 5, 5}));
  }
  ReaderState state = OpenAreaState(reader::vmEchoList);
  // Board 0 makes OpenAreaCounterSlot return 0, which stands for no slot, so slot 0 is not
  // written.
  state.AreaTable[2].Board = 0;
  AdjustAreaCounts(state, reader::esUnread, reader::esRead);
  EXPECT_EQ(CountsOf(state, 0), (Counts{0, 0, 0}));
  // Row 200 would be slot 201, above kMaxAreas, so the lookup stops before it indexes AreaTable.
  state.CurrentRow[reader::vmAreaList] = 200;  // no slot 201
  AdjustAreaCounts(state, reader::esUnread, reader::esRead);
  EXPECT_EQ(CountsOf(state, 7), (Counts{5, 5, 5}));
}

TEST(MarkEntry, ChangesTheEntryAndMovesTheCountInEchoModes) {
  ReaderState state = OpenAreaState(reader::vmEchoList);
  state.EntryStates[3] = {reader::esForMe, 12, false, 4};
  MarkEntry(state, 3, reader::esRead);
  EXPECT_EQ(state.EntryStates[3], (reader::EntryState{reader::esRead, 12, true, 4}));
  EXPECT_EQ(CountsOf(state, 7), (Counts{4, 6, 5}));

  // In a netmail list the entry still changes and is flagged; just the board counts are left
  // alone.
  ReaderState netmail = OpenAreaState(reader::vmNetmailList);
  MarkEntry(netmail, 0, reader::esDeleted);
  EXPECT_EQ(netmail.EntryStates[0].State, reader::esDeleted);
  EXPECT_TRUE(netmail.EntryStates[0].Changed);
  EXPECT_EQ(CountsOf(netmail, 7), (Counts{5, 5, 5}));
}

TEST(CountPosted, RaisesUnreadOfTheBoard) {
  ReaderState state;
  CountPosted(state, 3);
  CountPosted(state, 3);
  // Boards 0 and 201 lie just outside the range and are ignored, so the two valid posts give 2.
  CountPosted(state, 0);
  CountPosted(state, 201);
  EXPECT_EQ(CountsOf(state, 3), (Counts{2, 0, 0}));
  EXPECT_EQ(CountsOf(state, 0), (Counts{0, 0, 0}));
}

}  // namespace
}  // namespace echo
