/*
 * Runs the write-back against real files in temporary folders and compares whole files byte by
 * byte, so a change outside the intended bits fails too. The fixture holds a small message base, a
 * reader state and recorders for boxes and progress steps. Each list test sets the view mode and
 * row count, fills entries and rows, runs one or two passes, then checks the files, the boxes and
 * what is left of the list.
 */
#include "reader/hudson/list_state_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ftn/hudson/test_support.h"
#include "platform/os/testing/mounts.h"

namespace hudson {
namespace {

using reader::esDeleted;
using reader::esForMe;
using reader::esRead;
using reader::esUnread;
using testing::Bytes;
using testing::ReadFileBytes;
using testing::RecordingProgress;
using testing::RecordingReporter;
using testing::TempDir;
using testing::WriteFileBytes;
using testing::WriteFileText;

// Member order matters: base_ is constructed with reporter_, and state_ refers to the object
// owned_ holds, so each must be declared after what it uses. The folder comes first and is
// therefore destroyed last, after the base that has files open in it.
class WriteBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeEmptyBase(dir_);
    base_.Open(dir_.path());
    WriteFileText(dir_.File("body"), "text\r\n");
    // Attributes as a tosser left them: unmoved+local, received, deleted+received, private.
    const uint8_t attrs[] = {0x60, 0x10 | 0x40, 0x11, 0x08 | 0x10};
    // Message n lands in header record n - 1, so the entries below address these messages as
    // records 0 to 3.
    for (uint16_t n = 1; n <= 4; ++n) {
      MessageHeader h;
      h.MsgNum = n;
      h.Board = 1;
      h.MsgAttr = attrs[n - 1];
      h.WhoTo.Set("All");
      ASSERT_TRUE(base_.AppendMessage(h, dir_.File("body"), "").ok());
    }
  }

  // Writes the row into the table of the current view mode, so a test must set ViewMode before
  // calling this. Netmail tests then replace the row text, because "row 0" holds no file number.
  void SetEntry(int i, uint8_t state, bool changed, uint16_t record) {
    state_.EntryStates[i] = {state, static_cast<uint16_t>(record + 1), changed, record};
    state_.Rows(state_.ViewMode)[i] = "row " + std::to_string(i);
  }

  // Closes the base around the read, so the bytes compared are those in the file on disk, and
  // reopens it for the next pass.
  Bytes Headers() {
    base_.Close();
    Bytes bytes = ReadFileBytes(dir_.File("MSGHDR.BBS"));
    base_.Open(dir_.path());
    return bytes;
  }

  TempDir dir_;
  RecordingReporter reporter_;
  MessageBase base_{reporter_};
  std::unique_ptr<reader::ReaderState> owned_ = std::make_unique<reader::ReaderState>();
  reader::ReaderState& state_ = *owned_;
  RecordingProgress progress_;
};

TEST_F(WriteBackTest, EchoListSetsOnlyTheTwoBitsAndIsRepeatable) {
  state_.ViewMode = reader::vmEchoList;
  state_.RowCount[reader::vmEchoList] = 5;
  SetEntry(0, esRead, true, 0);      // 0x60 -> 0x70
  SetEntry(1, esUnread, true, 1);    // 0x50 -> 0x40
  SetEntry(2, esForMe, true, 2);     // 0x11 -> 0x00
  SetEntry(3, esDeleted, true, 3);   // 0x18 -> 0x19
  SetEntry(4, esDeleted, false, 0);  // unchanged: not written
  // The expectation starts from the file as it is before the pass and changes four bytes only, so
  // every other header byte must survive.
  Bytes expected = Headers();
  // A header record takes 187 bytes with the attribute at offset 24, so the second record's
  // attribute is byte 187 + 24 = 211.
  expected[0 * 187 + 24] = 0x70;
  expected[1 * 187 + 24] = 0x40;
  expected[2 * 187 + 24] = 0x00;
  expected[3 * 187 + 24] = 0x19;

  WriteBackListStates(state_, base_, progress_, false);
  EXPECT_EQ(Headers(), expected);
  EXPECT_EQ(state_.RowCount[reader::vmEchoList], 5);
  // Without release the entries and rows must stay, or the second pass below would have nothing to
  // write.
  EXPECT_TRUE(state_.EntryStates[0].Changed);
  EXPECT_EQ(state_.Rows(reader::vmEchoList)[0], "row 0");

  WriteBackListStates(state_, base_, progress_, true);
  EXPECT_EQ(Headers(), expected);
  // Each pass gives five row steps and a closing one, hence 4 twice; the unchanged fifth entry is
  // stepped as well.
  EXPECT_EQ(progress_.events,
            (std::vector<std::string>{"0", "1", "2", "3", "4", "4", "0", "1", "2", "3", "4", "4"}));
  EXPECT_EQ(state_.RowCount[reader::vmEchoList], 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(state_.EntryStates[i].Changed);
    EXPECT_EQ(state_.EntryStates[i].State, esUnread);
    EXPECT_TRUE(state_.Rows(reader::vmEchoList)[i].empty());
  }
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(WriteBackTest, EmptyListAndOtherModes) {
  state_.ViewMode = reader::vmEchoList;
  state_.RowCount[reader::vmEchoList] = 0;
  // A changed entry is set although the row count is 0, to show that the count decides and not
  // leftover entries. Even with release asked for, the pass returns before it touches anything.
  SetEntry(0, esRead, true, 0);
  Bytes before = Headers();
  WriteBackListStates(state_, base_, progress_, true);
  EXPECT_TRUE(progress_.events.empty());
  EXPECT_TRUE(state_.EntryStates[0].Changed);  // nothing touched

  // In the area list (and a message view) nothing is written; rows are freed.
  state_.ViewMode = reader::vmAreaList;
  state_.RowCount[reader::vmAreaList] = 2;
  SetEntry(0, esRead, true, 0);
  SetEntry(1, esRead, true, 1);
  WriteBackListStates(state_, base_, progress_, true);
  EXPECT_EQ(Headers(), before);
  EXPECT_EQ(state_.RowCount[reader::vmAreaList], 0);
  EXPECT_TRUE(state_.Rows(reader::vmAreaList)[1].empty());
  EXPECT_TRUE(state_.EntryStates[0].Changed);  // entry states belong to the lists
}

TEST_F(WriteBackTest, UnreadableHeaderIsNotOverwritten) {
  state_.ViewMode = reader::vmEchoList;
  state_.RowCount[reader::vmEchoList] = 1;
  // The base has four headers, so reading record 9 fails.
  SetEntry(0, esRead, true, 9);  // beyond MSGHDR.BBS
  Bytes before = Headers();
  WriteBackListStates(state_, base_, progress_, true);
  EXPECT_EQ(Headers(), before);
  // The single box comes from the base's own read; the write-back adds none.
  EXPECT_EQ(reporter_.texts.size(), 1u);  // the read error
}

// Builds a netmail file of a 190-byte header and 6 bytes of body, all blanks except the attribute
// word at offset 186, low byte first: 0x0105 is stored as 05 01.
Bytes MsgFile(uint16_t attribute) {
  Bytes bytes(190 + 6, 0x20);
  bytes[186] = static_cast<uint8_t>(attribute & 0xFF);
  bytes[187] = static_cast<uint8_t>(attribute >> 8);
  return bytes;
}

TEST_F(WriteBackTest, NetmailSetsAndClearsReceivedOnly) {
  TempDir netmail;
  state_.Config.NetmailDir = netmail.path();
  WriteFileBytes(netmail.File("12.msg"), MsgFile(0x0101));
  // The upper-case extension checks that the file is found although the lookup asks for "7.msg".
  WriteFileBytes(netmail.File("7.MSG"), MsgFile(0x0105));
  WriteFileBytes(netmail.File("8.msg"), Bytes(100, 0));  // too short: skipped
  state_.ViewMode = reader::vmNetmailList;
  state_.RowCount[reader::vmNetmailList] = 5;
  SetEntry(0, esRead, true, 12);
  SetEntry(1, esUnread, true, 7);
  SetEntry(2, esDeleted, true, 99);  // no such file: skipped
  SetEntry(3, esRead, true, 8);
  SetEntry(4, esRead, false, 0);
  state_.Rows(reader::vmNetmailList)[0] = "   12 From Someone";
  state_.Rows(reader::vmNetmailList)[1] = "    7 From Other";
  state_.Rows(reader::vmNetmailList)[2] = "   99 Gone";
  state_.Rows(reader::vmNetmailList)[3] = "    8 Short";
  state_.Rows(reader::vmNetmailList)[4] = "   12 Unchanged";

  WriteBackListStates(state_, base_, progress_, false);
  // The second pass meets files that already have the right bit, and must leave them the same.
  WriteBackListStates(state_, base_, progress_, true);
  // Only bit 0x0004 may differ: 0x0101 becomes 0x0105 for the read row, and 0x0105 becomes 0x0101
  // for the unread one.
  EXPECT_EQ(ReadFileBytes(netmail.File("12.msg")), MsgFile(0x0105));
  EXPECT_EQ(ReadFileBytes(netmail.File("7.MSG")), MsgFile(0x0101));
  EXPECT_EQ(ReadFileBytes(netmail.File("8.msg")), Bytes(100, 0));
  EXPECT_FALSE(std::filesystem::exists(netmail.File("99.msg")));
  EXPECT_EQ(state_.RowCount[reader::vmNetmailList], 0);
  EXPECT_TRUE(reporter_.texts.empty());
}

// Files that cannot be written, in a folder seen read-only: the first is
// shown with its reason, once per write-back; the pass goes on.
TEST_F(WriteBackTest, NetmailFileThatCannotBeWrittenIsShownOncePerWriteBack) {
  TempDir netmail;
  WriteFileBytes(netmail.File("5.msg"), MsgFile(0x0101));
  WriteFileBytes(netmail.File("7.msg"), MsgFile(0x0105));
  os::testing::ReadOnlyView view(netmail.path());
  if (!view.ok()) GTEST_SKIP() << "needs the right to mount a read-only view";
  // The pass reaches the files through the read-only view, while the checks at the end read them
  // through the original folder.
  state_.Config.NetmailDir = view.path();
  state_.ViewMode = reader::vmNetmailList;
  state_.RowCount[reader::vmNetmailList] = 2;
  SetEntry(0, esRead, true, 5);
  SetEntry(1, esUnread, true, 7);
  state_.Rows(reader::vmNetmailList)[0] = "    5 From Someone";
  state_.Rows(reader::vmNetmailList)[1] = "    7 From Other";
  const std::string box = NetmailMarkFailedText("5.msg", "Read-only file system");
  // The literals are split after \x03 because a hex escape takes in every hex digit that follows:
  // "\x03cannot" in one piece would begin with the escape \x03ca.
  EXPECT_EQ(box,
            "\x03"
            "The read mark of 5.msg\r\x03"
            "cannot be written:\r\x03Read-only file system");

  WriteBackListStates(state_, base_, progress_, false);
  EXPECT_EQ(reporter_.texts, (std::vector<std::string>{box}));
  EXPECT_EQ(reporter_.kinds, (std::vector<reader::BoxKind>{reader::BoxKind::kWarning}));
  WriteBackListStates(state_, base_, progress_, true);
  // The flag that silences later failures lives for one pass, so the second pass shows the box for
  // 5.msg again, and 7.msg stays unmentioned in both.
  EXPECT_EQ(reporter_.texts, (std::vector<std::string>{box, box}));
  EXPECT_EQ(ReadFileBytes(netmail.File("5.msg")), MsgFile(0x0101));
  EXPECT_EQ(ReadFileBytes(netmail.File("7.msg")), MsgFile(0x0105));
  EXPECT_EQ(state_.RowCount[reader::vmNetmailList], 0);
}

// A link named N.msg is never written through: the file it points to stays
// as it is, and the link is shown as a file that cannot be written. A
// dangling link creates nothing.
TEST_F(WriteBackTest, NetmailLinksAreNotFollowed) {
  TempDir netmail;
  TempDir elsewhere;
  state_.Config.NetmailDir = netmail.path();
  WriteFileBytes(elsewhere.File("target"), MsgFile(0x0101));
  std::filesystem::create_symlink(elsewhere.File("target"), netmail.File("5.msg"));
  std::filesystem::create_symlink(elsewhere.File("missing"), netmail.File("6.msg"));
  WriteFileBytes(netmail.File("7.msg"), MsgFile(0x0101));
  state_.ViewMode = reader::vmNetmailList;
  state_.RowCount[reader::vmNetmailList] = 3;
  SetEntry(0, esRead, true, 5);
  SetEntry(1, esRead, true, 6);
  SetEntry(2, esRead, true, 7);
  state_.Rows(reader::vmNetmailList)[0] = "    5 Linked";
  state_.Rows(reader::vmNetmailList)[1] = "    6 Dangling";
  state_.Rows(reader::vmNetmailList)[2] = "    7 Plain";

  WriteBackListStates(state_, base_, progress_, true);
  EXPECT_EQ(ReadFileBytes(elsewhere.File("target")), MsgFile(0x0101));
  EXPECT_FALSE(std::filesystem::exists(elsewhere.File("missing")));
  // The plain file after the two links is still updated, so a refused link does not end the pass.
  EXPECT_EQ(ReadFileBytes(netmail.File("7.msg")), MsgFile(0x0105));
  EXPECT_EQ(reporter_.texts,
            (std::vector<std::string>{NetmailMarkFailedText("5.msg", "it is a symbolic link")}));
}

TEST(FreeControlLines, EmptiesTheStore) {
  auto state = std::make_unique<reader::ReaderState>();
  state->HiddenLines[0] = "MSGID: 2:280/1 1";
  state->HiddenLineUsed[0] = true;
  // Slot 99 is filled with unused slots before it, so clearing that stopped at the first unused
  // slot would fail here.
  state->HiddenLines[99] = "PID: x";
  state->HiddenLineUsed[99] = true;
  FreeControlLines(*state);
  for (int i = 0; i < reader::kMaxHiddenLines; ++i) {
    EXPECT_TRUE(state->HiddenLines[i].empty());
    EXPECT_FALSE(state->HiddenLineUsed[i]);
  }
}

}  // namespace
}  // namespace hudson
