/*
 * Checks what opening a message leaves in the reader state: header lines, text rows, line kinds,
 * addresses, the entry and the counts of its area. ListWithEntry builds a state with leftovers of
 * an earlier message, and Message supplies a header with one text block. Each test passes a lambda
 * as the block source, so the message text stands beside the expectations it leads to.
 */
#include "reader/echo/shown_message.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "reader/echo/test_support.h"

namespace echo {
namespace {

using reader::ReaderState;
using testing::MakeHeader;
using testing::Recorder;

// Message list cursor on entry 1; the open area is slot 2, board 5.
ReaderState ListWithEntry(uint8_t entry_state) {
  ReaderState state;
  state.ViewMode = reader::vmEchoMessage;
  // Area cursor 1 leads to slot 2, and the Board of that slot, 5, is the index under which the
  // counts are kept.
  state.CurrentRow[reader::vmAreaList] = 1;
  state.AreaTable[2].Board = 5;
  // All three counts start at 3, so a message moved between them shows as a 2 and a 4.
  state.AreaTable[5].UnreadCount = 3;
  state.AreaTable[5].ReadCount = 3;
  state.AreaTable[5].DeletedCount = 3;
  state.RowCount[reader::vmEchoList] = 2;
  state.CurrentRow[reader::vmEchoList] = 1;
  state.EntryStates[1] = {entry_state, 42, false, 7};
  // Left over from the message shown before.
  state.MsgidValue = "1:1/1 old";
  state.ReplyAddress = "1:1/1 ";
  state.LineKind[500] = reader::lkQuoted;
  return state;
}

hudson::MessageHeader Message() {
  auto h = MakeHeader({.number = 42, .to = "Ann Point", .next = 43});
  // One block is enough, as the lambdas return the same text for whatever block number they are
  // given.
  h.NumBlocks = 1;
  return h;
}

TEST(PrepareShownMessage, HeaderLinesTextAndReadMark) {
  ReaderState state = ListWithEntry(reader::esForMe);
  Recorder ui;
  const ShownMessage shown = PrepareShownMessage(
      state, Message(), [](uint16_t) { return std::string("> hi\rthere\r"); }, ui);

  EXPECT_EQ(shown.title, " Message #42 \x10");
  EXPECT_TRUE(shown.complete);
  const auto& lines = state.Rows(reader::vmEchoMessage);
  // Four header lines and two text lines, "> hi" and "there".
  EXPECT_EQ(state.RowCount[reader::vmEchoMessage], 6);
  EXPECT_EQ(lines[0], base::PadRight("From   : Joe Point", 45) + "Date  : 7 Mar 95 12:34");
  // The status is the one the message had when it was opened.
  EXPECT_EQ(lines[1], base::PadRight("To     : Ann Point", 45) + "Status: None");
  EXPECT_EQ(lines[3].substr(73), " 42\x10\xC4\xC4\xC4");
  EXPECT_EQ(lines[4], "> hi");
  EXPECT_EQ(state.LineKind[4], reader::lkQuoted);
  EXPECT_EQ(state.LineKind[5], reader::lkNormal);
  EXPECT_EQ(state.LineKind[500], reader::lkNormal);
  // This text has no MSGID line, so both values must be empty and not those of the message before.
  EXPECT_EQ(state.MsgidValue, "");
  EXPECT_EQ(state.ReplyAddress, "");

  // A message for the user leaves the unread count for the read count.
  EXPECT_EQ(state.EntryStates[1], (reader::EntryState{reader::esRead, 42, true, 7}));
  // esForMe is counted as unread, so unread goes from 3 to 2 and read from 3 to 4.
  EXPECT_EQ(state.AreaTable[5].UnreadCount, 2);
  EXPECT_EQ(state.AreaTable[5].ReadCount, 4);
  EXPECT_EQ(state.AreaTable[5].DeletedCount, 3);
}

TEST(PrepareShownMessage, MsgidAddressFollowsTheAuthor) {
  ReaderState state = ListWithEntry(reader::esRead);
  Recorder ui;
  (void)PrepareShownMessage(
      state, Message(),
      [](uint16_t) { return std::string("\x01MSGID: 2:5020/1@fidonet 1234abcd\rHi\r"); }, ui);
  // The address is shown and stored without its "@fidonet" part and without the serial number
  // after it.
  EXPECT_EQ(state.Rows(reader::vmEchoMessage)[0].substr(0, 45),
            base::PadRight("From   : Joe Point (2:5020/1)", 45));
  EXPECT_EQ(state.Rows(reader::vmEchoMessage)[1].substr(45), "Status: Read");
  EXPECT_EQ(state.ReplyAddress, "2:5020/1");
  // Reading a read message again keeps the counts.
  EXPECT_EQ(state.AreaTable[5].ReadCount, 3);
  // The entry is flagged for writing back even though its state was esRead already.
  EXPECT_TRUE(state.EntryStates[1].Changed);
}

TEST(PrepareShownMessage, ADeletedMessageStaysDeletedAndCountsStay) {
  ReaderState state = ListWithEntry(reader::esDeleted);
  Recorder ui;
  (void)PrepareShownMessage(
      state, Message(), [](uint16_t) { return std::string("x\r"); }, ui);
  EXPECT_EQ(state.Rows(reader::vmEchoMessage)[1].substr(45), "Status: Deleted");
  // The deleted entry is left before anything is changed, so its Changed flag stays false as well.
  EXPECT_EQ(state.EntryStates[1], (reader::EntryState{reader::esDeleted, 42, false, 7}));
  EXPECT_EQ(state.AreaTable[5].UnreadCount, 3);
  EXPECT_EQ(state.AreaTable[5].ReadCount, 3);
  EXPECT_EQ(state.AreaTable[5].DeletedCount, 3);
}

TEST(MessageLinePaletteEntry, ByKindAndSearch) {
  EXPECT_EQ(MessageLinePaletteEntry(reader::lkQuoted, false), 78);
  EXPECT_EQ(MessageLinePaletteEntry(reader::lkNormal, false), 77);
  EXPECT_EQ(MessageLinePaletteEntry(reader::lkHidden, false), 79);
  // A running search overrides the kind, so hidden and quoted lines both get the normal entry.
  EXPECT_EQ(MessageLinePaletteEntry(reader::lkHidden, true), 77);
  EXPECT_EQ(MessageLinePaletteEntry(reader::lkQuoted, true), 77);
}

}  // namespace
}  // namespace echo
