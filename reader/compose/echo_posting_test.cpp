#include "reader/compose/echo_posting.h"

#include <gtest/gtest.h>

#include "ftn/hudson/base_records.h"
#include "ftn/hudson/message_base.h"
#include "reader/compose/test_support.h"
#include "reader/compose/work_file.h"
#include "reader/echo/message_rows.h"

namespace compose {
namespace {

using hudson::testing::Bytes;
using hudson::testing::ReadFileBytes;
using testing::FileText;
using testing::PointState;
using testing::RecordingReporter;
using testing::TempDir;

constexpr os::LocalTime kNow{1994, 1, 1, 9, 5, 0};  // serial 2d45b280 + 9:05:00
// 9:05:00 is 32700 seconds or 7FBCh, and 2d45b280h + 7FBCh = 2d46323ch.
const std::string kSerial = "2d46323c";

// A point folder: work files in it and an empty base in msgbase/.
class PostingTest : public ::testing::Test {
 protected:
  // The folder must exist before the empty base is made in it, and the base before it is opened.
  // The body is written here because StoreEchoPosting writes just the control file and expects the
  // body to be there.
  void SetUp() override {
    ASSERT_EQ(std::system(("mkdir -p " + BaseDir()).c_str()), 0);
    hudson::testing::MakeEmptyBase(BaseDir());
    base_.Open(BaseDir());
    base_.SetBoard(5);
    ASSERT_TRUE(WriteWorkFile(dir_.File("TEMPIE"), "Hi.\r\n\r\n--- ZOLT\r\n").ok());
  }
  std::string BaseDir() const { return dir_.path() + "/msgbase"; }
  base::Result<StoredPosting> Store(const EchoPosting& posting) {
    return StoreEchoPosting(state_, base_, reporter_, kNow, dir_.path(), posting);
  }

  // Members are destroyed in reverse order, so base_ goes before the folder its files are in.
  // reporter_ stands before base_, which is constructed with it.
  TempDir dir_;
  RecordingReporter reporter_;
  hudson::MessageBase base_{reporter_};
  reader::ReaderState state_ = PointState();
};

TEST_F(PostingTest, ControlFileOfANewMessage) {
  state_.MsgidValue = "2:280/5 0badcafe";  // a message is open, but this one is new
  // The last two fields are the list as closed and as it started; being equal, they give no
  // crosspost lines.
  auto stored = Store({kPostNew, "Hello", "All", "LOCAL.CHAT", "LOCAL.CHAT"});
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(FileText(dir_.File("TEMPIE.OOK")),
            "\x01MSGID: 2:280/1.7 " + kSerial + "\r\n\x01PID: ZOLT 1.10\xE1\r\n\r\n");
  EXPECT_EQ(stored->copies, 1);
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(PostingTest, ControlFileOfAnAnswerWithCrossposts) {
  state_.MsgidValue = "2:280/5 0badcafe";
  // One more line, an empty one, and a name in another case: each typed line
  // is noted as typed; the empty one names no area.
  auto stored =
      Store({kPostAnswer, "Re: x", "Peter Smith", "LOCAL.CHAT\r\n\r\ndemo.test", "LOCAL.CHAT"});
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(FileText(dir_.File("TEMPIE.OOK")), "\x01MSGID: 2:280/1.7 " + kSerial +
                                                   "\r\n"
                                                   "\x01REPLY: 2:280/5 0badcafe\r\n"
                                                   "\x01PID: ZOLT 1.10\xE1\r\n"
                                                   " * Crossposted in LOCAL.CHAT\r\n"
                                                   " * Crossposted in \r\n"
                                                   " * Crossposted in demo.test\r\n"
                                                   "\r\n");
  // Three lines are typed, but the empty one finds board 0 and is skipped with a warning.
  EXPECT_EQ(stored->copies, 2);
  // The literal is split after 03h because the A of "Area" would otherwise be read as another hex
  // digit. Nothing follows the second 03h since the name is empty.
  EXPECT_EQ(reporter_.texts, std::vector<std::string>{"\x03"
                                                      "Area not found\r\x03"});

  // Two copies, one serial: both carry the same control lines.
  hudson::MessageHeader first = base_.ReadHeader(0);
  hudson::MessageHeader second = base_.ReadHeader(1);
  EXPECT_EQ(first.Board, 5);
  EXPECT_EQ(second.Board, 12);
  EXPECT_EQ(first.MsgNum, 1);
  EXPECT_EQ(second.MsgNum, 2);
  EXPECT_EQ(base_.ReadTextBlock(first, 1), base_.ReadTextBlock(second, 1));
  // The open list shows the copy of its own board.
  ASSERT_TRUE(stored->listed.has_value());
  // The copy for board 12 is stored second and does not displace the one for board 5: for an
  // answer, a copy off the open board is never listed.
  EXPECT_EQ(stored->listed->header.MsgNum, 1);
  EXPECT_EQ(stored->listed->record, 0);
  // Counted as unread in both areas (the counters of board b are in slot b).
  EXPECT_EQ(state_.AreaTable[5].UnreadCount, 1);
  EXPECT_EQ(state_.AreaTable[12].UnreadCount, 1);
}

TEST_F(PostingTest, AnswerToAMessageWithoutMsgidHasNoReplyLine) {
  // This test sets no MsgidValue, so an answer produces the same control file as a new message.
  auto stored = Store({kPostAnswer, "Re: x", "Peter Smith", "LOCAL.CHAT", "LOCAL.CHAT"});
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(FileText(dir_.File("TEMPIE.OOK")),
            "\x01MSGID: 2:280/1.7 " + kSerial + "\r\n\x01PID: ZOLT 1.10\xE1\r\n\r\n");
}

// A re-edit answers what the old copy answered: its REPLY line is kept,
// none when it had none, and the new copy gets a MSGID of its own.
TEST_F(PostingTest, ReEditKeepsTheOldCopysReplyLine) {
  struct Case {
    const char* name;
    std::vector<std::string> old_control_lines;  // without their 01h byte
    std::string reply_line;
  };
  const std::vector<Case> cases = {
      {"a reply",
       {"MSGID: 2:280/1.7 11112222", "REPLY: 2:280/5 0badcafe", "PID: X"},
       "\x01REPLY: 2:280/5 0badcafe\r\n"},
      {"a new message", {"MSGID: 2:280/1.7 11112222", "PID: X"}, ""},
      {"no control lines", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state_.MsgidValue = "2:280/1.7 11112222";
    state_.HiddenLines = {};
    state_.HiddenLineUsed = {};
    for (std::size_t i = 0; i < c.old_control_lines.size(); ++i) {
      state_.HiddenLines[i] = c.old_control_lines[i];
      state_.HiddenLineUsed[i] = true;
    }
    auto stored = Store({kPostReEdit, "x", "All", "LOCAL.CHAT", "LOCAL.CHAT"});
    ASSERT_TRUE(stored.ok());
    const std::string text = FileText(dir_.File("TEMPIE.OOK"));
    const std::string msgid = "\x01MSGID: 2:280/1.7 ";
    ASSERT_GE(text.size(), msgid.size() + 8);
    EXPECT_EQ(text.substr(0, msgid.size()), msgid);
    EXPECT_NE(text.substr(msgid.size(), 8), "11112222");
    EXPECT_EQ(text.substr(msgid.size() + 8),
              "\r\n" + c.reply_line + "\x01PID: ZOLT 1.10\xE1\r\n\r\n");
  }
}

TEST_F(PostingTest, StoredTextAndHeaderGoldenBytes) {
  // Node 99 in the header below and 2:280/1.7 in the MSGID show that the two addresses have
  // different sources: the header follows CurrentAka, the MSGID the open area.
  state_.CurrentAka = 2;  // the header's addresses come from the AKA in use
  // The two lists differ just in case. That is enough for a crosspost line, while the area is
  // still found because names are compared upper-cased.
  auto stored = Store({kPostNew, "Hello", "All", "local.chat", "LOCAL.CHAT"});
  ASSERT_TRUE(stored.ok());
  ASSERT_EQ(stored->copies, 1);

  // One block per text file: the control lines (CR only), then the body.
  const std::string control = "\x01MSGID: 2:280/1.7 " + kSerial +
                              "\r\x01PID: ZOLT 1.10\xE1\r * Crossposted in local.chat\r\r";
  // The body file's CR LF pairs are stored as CR alone, which leaves 14 bytes here.
  const std::string body = "Hi.\r\r--- ZOLT\r";
  // Two blocks of 256 bytes, each a length byte followed by its text and zeros. The body starts a
  // block of its own at 256 instead of filling up the first one.
  Bytes expected(512, 0);
  expected[0] = static_cast<uint8_t>(control.size());
  std::copy(control.begin(), control.end(), expected.begin() + 1);
  expected[256] = static_cast<uint8_t>(body.size());
  std::copy(body.begin(), body.end(), expected.begin() + 257);
  EXPECT_EQ(ReadFileBytes(BaseDir() + "/MSGTXT.BBS"), expected);

  Bytes header = ReadFileBytes(BaseDir() + "/MSGHDR.BBS");
  ASSERT_EQ(header.size(), hudson::kMessageHeaderSize);
  // Words are stored low byte first: 18h 01h is 0118h, or 280. Texts start with their length, so
  // the time is 05h and five characters.
  const Bytes fixed = {0x01, 0x00,              // MsgNum 1
                       0x00, 0x00, 0x00, 0x00,  // PrevReply, NextReply
                       0x00, 0x00,              // TimesRead
                       0x00, 0x00, 0x02, 0x00,  // StartBlock 0, NumBlocks 2
                       0x18, 0x01, 0x63, 0x00,  // DestNet 280, DestNode 99
                       0x18, 0x01, 0x63, 0x00,  // OrigNet 280, OrigNode 99
                       0x02, 0x02,              // DestZone, OrigZone
                       0x00, 0x00,              // Cost
                       0x60, 0x00, 0x05,        // MsgAttr local + unmoved, NetAttr, Board 5
                       0x05, '0',  '9',  ':',  '0', '5',  0x08, '0', '1', '-',
                       '0',  '1',  '-',  '9',  '4', 0x03, 'A',  'l', 'l'};
  EXPECT_EQ(Bytes(header.begin(), header.begin() + static_cast<long>(fixed.size())), fixed);
  // The fixed part ends at offset 42, where the recipient starts. Each name field takes 36 bytes,
  // a length byte and room for 35 characters, which puts the sender at 78 and the subject at 114.
  EXPECT_EQ(header[78], 10);  // WhoFrom
  EXPECT_EQ(std::string(header.begin() + 79, header.begin() + 89), "Elin Vasko");
  EXPECT_EQ(header[114], 5);  // Subject
  EXPECT_EQ(std::string(header.begin() + 115, header.begin() + 120), "Hello");
  // The first index entry repeats the recipient with its length byte in front; comparing four
  // bytes leaves out the rest of the field.
  EXPECT_EQ(FileText(BaseDir() + "/MSGTOIDX.BBS").substr(0, 4),
            "\x03"
            "All");
}

// A posting stored in another set than CP437: the control file names it
// after the PID (whose version has the sharp s only where the set has one),
// and the header's From, To and Subject are in that set, the user's name
// (CP437 in the configuration) too, each cut between two characters.
TEST_F(PostingTest, HeaderAndControlLinesInTheSetOfTheBody) {
  struct Case {
    const char* name;
    charset::Charset set;
    std::string control;
    std::string user;  // as configured, CP437
    std::string from, to, subject;
  };
  const std::string zhe = "\xD0\x96";  // Ж in UTF-8; 86h in CP866
  std::string long_subject = "A";
  for (int i = 0; i < 40; ++i) long_subject += zhe;
  const Case cases[] = {
      {"UTF-8", charset::Charset::kUtf8,
       "\x01PID: ZOLT 1.10\xC3\x9F\r\n\x01"
       "CHRS: UTF-8 4\r\n",
       "J\x81rgen", "J\xC3\xBCrgen", zhe + zhe, long_subject.substr(0, 1 + 35 * 2)},
      {"CP866", charset::Charset::kCp866,
       "\x01PID: ZOLT 1.10b\r\n\x01"
       "CHRS: CP866 2\r\n",
       "Elin Vasko", "Elin Vasko", "\x86\x86", "A" + std::string(40, '\x86')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state_.Config.UserName.Assign(c.user);
    EchoPosting posting{kPostNew, long_subject, zhe + zhe, "local.chat", "local.chat"};
    posting.charset = c.set;
    auto stored = Store(posting);
    ASSERT_TRUE(stored.ok());
    ASSERT_TRUE(stored->listed.has_value());
    const hudson::MessageHeader& h = stored->listed->header;
    EXPECT_EQ(h.WhoFrom.str(), c.from);
    EXPECT_EQ(h.WhoTo.str(), c.to);
    EXPECT_EQ(h.Subject.str(), c.subject);
    EXPECT_NE(FileText(dir_.File("TEMPIE.OOK")).find(c.control), std::string::npos);
  }
}

TEST_F(PostingTest, OnlyAReEditListsACopyStoredInAnotherArea) {
  struct Case {
    uint8_t mode;
    bool listed;
  };
  // The open board is 5 and the list names just board 12. The three rounds add to the same base,
  // but copies and listed are counted afresh in each call.
  for (const Case c : {Case{kPostNew, false}, Case{kPostAnswer, false}, Case{kPostReEdit, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto stored = Store({c.mode, "Hello", "All", "DEMO.TEST", "LOCAL.CHAT"});
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->copies, 1);
    EXPECT_EQ(stored->listed.has_value(), c.listed);
    if (c.listed) {
      EXPECT_EQ(stored->listed->header.Board, 12);
    }
  }
}

TEST_F(PostingTest, NothingNamedNothingStoredAndRefusalsReported) {
  auto stored = Store({kPostNew, "Hello", "All", "NO.SUCH", "LOCAL.CHAT"});
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->copies, 0);
  EXPECT_FALSE(stored->listed.has_value());
  // The control file was written, yet no record reached the base: an unknown name ends its round
  // before the append.
  EXPECT_EQ(base_.HeaderCount(), 0);
  EXPECT_EQ(reporter_.texts, std::vector<std::string>{"\x03"
                                                      "Area not found\r\x03NO.SUCH"});

  // A base the append refuses: the reason is shown, nothing is counted.
  reporter_.texts.clear();
  // Closing the base makes AppendMessage fail while the work files can still be written.
  base_.Close();
  stored = Store({kPostNew, "Hello", "All", "LOCAL.CHAT", "LOCAL.CHAT"});
  // A refused copy is reported to the user and does not turn the result into an error; the count
  // of copies tells the caller that nothing was stored.
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->copies, 0);
  EXPECT_EQ(reporter_.texts, std::vector<std::string>{"The message base is not open completely."});
  EXPECT_EQ(state_.AreaTable[5].UnreadCount, 0);
}

TEST_F(PostingTest, ControlFileErrorIsAWorkFileError) {
  // A directory under the control file's name makes creating the file fail.
  ASSERT_EQ(std::system(("mkdir " + dir_.File("TEMPIE.OOK")).c_str()), 0);
  auto stored = Store({kPostNew, "Hello", "All", "LOCAL.CHAT", "LOCAL.CHAT"});
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.status().message(),
            "Cannot create " + dir_.File("TEMPIE.OOK") + ": Is a directory");
  // The error returns before the first append, so no copy is stored with missing control lines.
  EXPECT_EQ(base_.HeaderCount(), 0);
}

TEST(PostedRow, AppendedOrReplacingTheCursorRow) {
  reader::ReaderState s = PointState();
  s.Config.IgnoreSubject[0].Assign("HELLO");
  s.RowCount[reader::vmEchoList] = 1;
  s.RowTables[reader::vmEchoList][0] = "old row";
  // The fields are state, message number, changed flag and header record. Read and changed are set
  // here so that the re-edit below can show that it keeps them.
  s.EntryStates[0] = {reader::esRead, 7, true, 3};
  s.EntryStates[1] = {reader::esDeleted, 99, true, 99};  // left over from an earlier list

  hudson::MessageHeader h;
  h.MsgNum = 8;
  h.WhoFrom.Set("Elin Vasko");
  h.Subject.Set("Plans");
  h.PostDate.Set("01-01-94");
  AddPostedRow(s, {h, 4}, kPostNew);
  EXPECT_EQ(s.RowCount[reader::vmEchoList], 2);
  EXPECT_EQ(s.RowTables[reader::vmEchoList][1], echo::BuildMessageRow(h));
  EXPECT_EQ(s.EntryStates[1], (reader::EntryState{reader::esUnread, 8, false, 4}));

  h.MsgNum = 9;
  // The ignore text is "HELLO", so the match disregards case and needs just a part of the subject.
  h.Subject.Set("Hello again");  // matches an ignore text: listed as read
  AddPostedRow(s, {h, 5}, kPostAnswer);
  EXPECT_EQ(s.EntryStates[2], (reader::EntryState{reader::esRead, 9, false, 5}));

  h.MsgNum = 10;
  AddPostedRow(s, {h, 6}, kPostReEdit);  // the cursor is on row 0
  EXPECT_EQ(s.RowCount[reader::vmEchoList], 3);
  EXPECT_EQ(s.RowTables[reader::vmEchoList][0], echo::BuildMessageRow(h));
  // Number and record become 10 and 6; the read state and the changed flag stay as they were.
  EXPECT_EQ(s.EntryStates[0], (reader::EntryState{reader::esRead, 10, true, 6}));

  s.RowCount[reader::vmEchoList] = reader::kMaxEntries;  // a full list takes no row
  AddPostedRow(s, {h, 7}, kPostNew);
  EXPECT_EQ(s.RowCount[reader::vmEchoList], reader::kMaxEntries);
}

}  // namespace
}  // namespace compose
