/*
 * Tests the base tool from the parser up to whole command runs on temporary directories. The
 * parser tests compare fields and exact error texts. The end-to-end tests build the expected files
 * byte by byte with small record helpers, independently of the library's own writer, and compare
 * them with what is on disk. Others fill a small file system or use up the message numbers, then
 * check that the base is still as it should be.
 */
#include "tools/base_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/os/testing/mounts.h"
#include "reader/common/reader_state.h"
#include "reader/hudson/list_state_writer.h"
#include "reader/hudson/message_base.h"
#include "reader/hudson/test_support.h"
#include "tools/base_check.h"

namespace tools {
namespace {

using hudson::testing::Bytes;
using hudson::testing::ReadFileBytes;
using hudson::testing::RecordingReporter;
using hudson::testing::TempDir;
using hudson::testing::WriteFileText;

// Mixes key case, CR LF and plain LF line ends, and a leading comment. The second message ends
// with the text instead of a separator.
TEST(ParseMessages, FieldsAndBody) {
  auto parsed = ParseMessages(
      "# a comment before the first message\r\n"
      "Board: 7\r\n"
      "FROM: Jane Doe\r\n"
      "to: Joe\r\n"
      "Subject:  Spaces trimmed  \r\n"
      "Date: 03-07-95\r\n"
      "Time: 09:05\r\n"
      "Attr: read, deleted private\r\n"
      "NetAttr: kill-sent sent\r\n"
      "Prev: 4\r\n"
      "Next: 6\r\n"
      "Orig: 2:280/1\r\n"
      "Dest: 1:123/456\r\n"
      "\r\n"
      "^AMSGID: 2:280/1 12345678\r\n"
      "Line ^A stays\r\n"
      "\r\n"
      "last\r\n"
      "\r\n"
      "%%\r\n"
      "Board: 1\n"
      "Attr: 0x60\n"
      "ReplyTo: 3\n");
  ASSERT_TRUE(parsed.ok()) << parsed.status().message();
  ASSERT_EQ(parsed->size(), 2u);
  const MessageSpec& a = (*parsed)[0];
  EXPECT_EQ(a.Board, 7);
  EXPECT_EQ(a.From, "Jane Doe");
  EXPECT_EQ(a.To, "Joe");
  EXPECT_EQ(a.Subject, "Spaces trimmed");
  EXPECT_EQ(a.Date, "03-07-95");
  EXPECT_EQ(a.Time, "09:05");
  // Three names split by a comma and a space as well as by a plain space, ORed into one byte.
  EXPECT_EQ(a.MsgAttr, 0x19);
  EXPECT_EQ(a.NetAttr, 0x03);
  EXPECT_EQ(a.PrevReply, 4);
  EXPECT_EQ(a.NextReply, 6);
  EXPECT_EQ(a.OrigZone, 2);
  EXPECT_EQ(a.OrigNet, 280);
  EXPECT_EQ(a.OrigNode, 1);
  EXPECT_EQ(a.DestZone, 1);
  EXPECT_EQ(a.DestNet, 123);
  EXPECT_EQ(a.DestNode, 456);
  // The ^A at the line start becomes 01h while the one inside the next line stays. The blank line
  // in the middle is kept and the trailing one is dropped.
  EXPECT_EQ(a.Body, "\x01MSGID: 2:280/1 12345678\r\nLine ^A stays\r\n\r\nlast\r\n");
  const MessageSpec& b = (*parsed)[1];
  EXPECT_EQ(b.Board, 1);
  EXPECT_EQ(b.To, "All");
  EXPECT_EQ(b.MsgAttr, 0x60);
  EXPECT_EQ(b.ReplyTo, 3);
  // The text has no Prev line; the value comes from ReplyTo.
  EXPECT_EQ(b.PrevReply, 3);
  // No blank line follows the header, so the parser never reaches a body.
  EXPECT_EQ(b.Body, "");
}

TEST(ParseMessages, Errors) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"no board", "From: x\n\nbody\n", "line 1: message without a Board line"},
      {"board 0", "Board: 0\n", "line 1: board: not a number in 1..200"},
      {"board 201", "\n\nBoard: 201\n", "line 3: board: not a number in 1..200"},
      {"unknown key", "Board: 1\nColour: red\n", "line 2: unknown key \"colour\""},
      {"no colon", "Board: 1\nnonsense\n", "line 2: expected \"Key: value\""},
      {"bad date", "Board: 1\nDate: 1995-03-07\n", "line 2: date: expected mm-dd-yy"},
      {"bad time", "Board: 1\nTime: 9:05\n", "line 2: time: expected hh:mm"},
      {"unknown flag", "Board: 1\nAttr: local shiny\n",
       "line 2: attr: unknown flag in \"local shiny\""},
      {"bad address", "Board: 1\nOrig: 2:280\n", "line 2: orig: expected zone:net/node"},
      {"second message", "Board: 1\n%%\nSubject: x\n", "line 3: message without a Board line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parsed = ParseMessages(c.text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.status().message(), c.message);
  }
}

TEST(CreateBase, MakesFiveFilesAndRefusesAnExistingBase) {
  TempDir dir;
  // Neither directory exists yet, so this also covers making the parents.
  std::string base_dir = dir.File("point/base");
  ASSERT_TRUE(CreateBase(base_dir).ok());
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGINFO.BBS"), Bytes(406, 0));
  for (const char* name : {"MSGIDX.BBS", "MSGTOIDX.BBS", "MSGHDR.BBS", "MSGTXT.BBS"}) {
    EXPECT_TRUE(std::filesystem::exists(base_dir + "/" + name)) << name;
    EXPECT_EQ(std::filesystem::file_size(base_dir + "/" + name), 0u) << name;
  }
  base::Status again = CreateBase(base_dir);
  EXPECT_FALSE(again.ok());
  // The refused second call must leave the existing file as it was.
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGINFO.BBS"), Bytes(406, 0));

  TempDir other;
  WriteFileText(other.File("msghdr.bbs"), "x");  // any letter case counts
  EXPECT_FALSE(CreateBase(other.path()).ok());
}

TEST(RunBaseTool, UsageAndErrors) {
  std::ostringstream out, err;
  EXPECT_EQ(RunBaseTool({}, out, err), 2);
  // With no arguments the usage text must be the whole error output.
  EXPECT_EQ(err.str(), kUsage);
  EXPECT_EQ(RunBaseTool({"post", "dir"}, out, err), 2);
  TempDir dir;
  // Each later call gets its own error stream, so its check cannot match text left by an earlier
  // one.
  std::ostringstream err2;
  // The directory holds no base either, but the post file is opened first, so the message is about
  // that file.
  EXPECT_EQ(RunBaseTool({"post", dir.path(), dir.File("none.txt")}, out, err2), 1);
  EXPECT_NE(err2.str().find("cannot read"), std::string::npos);
  std::ostringstream err3;
  WriteFileText(dir.File("m.txt"), "Board: 1\n\nx\n");
  EXPECT_EQ(RunBaseTool({"post", dir.path(), dir.File("m.txt")}, out, err3), 1);  // no base
  EXPECT_NE(err3.str().find("Stream error on MSGHDR.BBS [code: -2 info: 2]"), std::string::npos);
}

// A header record as the layout table places its fields, built byte by byte.
struct HeaderFields {
  // The tests fill this struct by position, so the order of the members matters; note that `to`
  // comes before `from`. The origin fields have defaults and stand last so that initialisers can
  // leave them out.
  uint16_t num, prev, next, start, blocks;
  uint8_t attr, board;
  const char* time;
  const char* date;
  const char* to;
  const char* from;
  const char* subject;
  uint8_t orig_zone = 0;
  uint16_t orig_net = 0, orig_node = 0;
};

// Stores the low byte first: 280 is 0118h and becomes 18h 01h.
void PutWord(Bytes& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Writes a length byte and then the characters. The rest of the field keeps its zeros, so the
// expected files also require zero padding. The text must be at most 255 bytes and fit the record,
// as nothing is checked here.
void PutText(Bytes& b, std::size_t at, std::string_view s) {
  b[at] = static_cast<uint8_t>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) b[at + 1 + i] = static_cast<uint8_t>(s[i]);
}

// The text fields follow one another without gaps: time takes 27 to 32, date 33 to 41, the two
// names 36 bytes each from 42 and 78, and the subject the last 73 of the 187 bytes. Offsets not
// set here stay zero, so the record suits only messages without a destination address.
Bytes HeaderRecord(const HeaderFields& f) {
  Bytes b(187, 0);
  PutWord(b, 0, f.num);
  PutWord(b, 2, f.prev);
  PutWord(b, 4, f.next);
  PutWord(b, 8, f.start);
  PutWord(b, 10, f.blocks);
  PutWord(b, 16, f.orig_net);
  PutWord(b, 18, f.orig_node);
  b[21] = f.orig_zone;
  b[24] = f.attr;
  b[26] = f.board;
  PutText(b, 27, f.time);
  PutText(b, 33, f.date);
  PutText(b, 42, f.to);
  PutText(b, 78, f.from);
  PutText(b, 114, f.subject);
  return b;
}

// One length byte and up to 255 characters. A body longer than that continues in the next record.
Bytes TextRecord(std::string_view s) {
  Bytes b(256, 0);
  PutText(b, 0, s);
  return b;
}

// One length byte and room for 35 characters.
Bytes NameRecord(std::string_view s) {
  Bytes b(36, 0);
  PutText(b, 0, s);
  return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Creates a base and posts three messages through the tool, then adds one, changes states and
// removes one through MessageBase directly. All five files are then compared byte for byte, so a
// change in any written field shows up here.
TEST(BaseToolEndToEnd, ToolThenMessageBaseGiveTheExpectedBytes) {
  TempDir dir;
  std::string base_dir = dir.File("base");
  std::ostringstream out, err;
  ASSERT_EQ(RunBaseTool({"create", base_dir}, out, err), 0) << err.str();
  // The second message has no To line and trailing blank lines; the third answers the first, which
  // sets links in both.
  WriteFileText(dir.File("seed.txt"),
                "Board: 1\nFrom: Ann\nTo: Bob\nSubject: S1\nDate: 01-02-95\nTime: 10:20\n"
                "Attr: local\n\na\n"
                "%%\n"
                "Board: 2\nFrom: Cy\nSubject: S2\nDate: 01-02-95\nTime: 10:21\nAttr: 0x20\n"
                "Orig: 2:280/1\n\nhello\nworld\n\n\n"
                "%%\n"
                "Board: 1\nFrom: Bob\nTo: Ann\nSubject: Re: S1\nDate: 01-03-95\nTime: 08:00\n"
                "ReplyTo: 1\n\nb\n");
  ASSERT_EQ(RunBaseTool({"post", base_dir, dir.File("seed.txt")}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            "Posted message 1 on board 1\nPosted message 2 on board 2\n"
            "Posted message 3 on board 1\n");

  RecordingReporter reporter;
  {
    // The inner scope ends the life of this object before the files are read back.
    hudson::MessageBase base(reporter);
    base.Open(base_dir);
    // A fourth message whose CR LF straddles the first block's end.
    WriteFileText(dir.File("body"), std::string(254, 'z') + "\r\nq");
    hudson::MessageHeader h;
    h.MsgNum = base.HighestNumber() + 1;
    h.Board = 1;
    h.MsgAttr = 0x60;
    h.PostTime.Set("11:00");
    h.PostDate.Set("01-04-95");
    h.WhoTo.Set("Ann");
    h.WhoFrom.Set("Dee");
    h.Subject.Set("S4");
    ASSERT_TRUE(base.AppendMessage(h, dir.File("body"), "").ok());

    // Message 1 read, message 3 marked deleted, written back as a list leaves.
    auto state = std::make_unique<reader::ReaderState>();
    // The first row concerns message 1 and the other two both carry 3 and 2, once as unread and
    // once as deleted. In the expected headers message 1 ends with attribute 50h and message 3
    // with 11h.
    state->ViewMode = reader::vmEchoList;
    state->RowCount[reader::vmEchoList] = 3;
    state->EntryStates[0] = {reader::esRead, 1, true, 0};
    state->EntryStates[1] = {reader::esUnread, 3, false, 2};
    state->EntryStates[2] = {reader::esDeleted, 3, true, 2};
    reader::NoProgress progress;
    hudson::WriteBackListStates(*state, base, progress, true);

    // The argument is a record index counted from 0, so message 3 is record 2.
    base.RemoveMessage(2);  // message 3: joins 1's NextReply around it
    base.Close();
  }
  // Nothing done through this object may have raised an error box.
  EXPECT_TRUE(reporter.texts.empty());

  Bytes info(406, 0);
  // Removing message 3 does not lower this number.
  PutWord(info, 2, 4);      // HighMsg
  PutWord(info, 6, 2);      // board 1: 1, 3, 4 appended, 3 removed
  PutWord(info, 6 + 2, 1);  // board 2
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGINFO.BBS"), info);
  // Each entry is three bytes, the number with its low byte first and then the board. The removed
  // message keeps its place and its board, but its number becomes FFFFh.
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGIDX.BBS"),
            (Bytes{0x01, 0x00, 0x01, 0x02, 0x00, 0x02, 0xFF, 0xFF, 0x01, 0x04, 0x00, 0x01}));
  // Four names for four entries: the removed message's name stays, which keeps the positions in
  // step with the index.
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGTOIDX.BBS"),
            Concat({NameRecord("Bob"), NameRecord("All"), NameRecord("Ann"), NameRecord("Ann")}));
  // Lines are stored with CR alone, and the second message's trailing blank lines are gone. Each
  // message starts in a new block, so the start numbers are 0, 1, 2 and 3.
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGTXT.BBS"),
            Concat({TextRecord("a\r"), TextRecord("hello\rworld\r"), TextRecord("b\r"),
                    TextRecord(std::string(254, 'z') + "\r"), TextRecord("q")}));
  HeaderFields second{2, 0, 0, 1, 1, 0x20, 2, "10:21", "01-02-95", "All", "Cy", "S2"};
  second.orig_zone = 2;
  second.orig_net = 280;
  second.orig_node = 1;
  // Message 1 was linked forward to 3 when the reply was posted; its third value is 0 again
  // because the removal passed on 3's own empty link. Message 3 keeps its record and its link back
  // to 1.
  EXPECT_EQ(
      ReadFileBytes(base_dir + "/MSGHDR.BBS"),
      Concat({HeaderRecord({1, 0, 0, 0, 1, 0x50, 1, "10:20", "01-02-95", "Bob", "Ann", "S1"}),
              HeaderRecord(second),
              HeaderRecord({3, 1, 0, 2, 1, 0x11, 1, "08:00", "01-03-95", "Ann", "Bob", "Re: S1"}),
              HeaderRecord({4, 0, 0, 3, 2, 0x60, 1, "11:00", "01-04-95", "Ann", "Dee", "S4"})}));

  std::ostringstream listing;
  // The removed message is still listed, since the list follows the header records.
  ASSERT_EQ(RunBaseTool({"list", base_dir}, listing, err), 0);
  EXPECT_EQ(listing.str(),
            "    1   1 50 Ann | Bob | S1\n"
            "    2   2 20 Cy | All | S2\n"
            "    3   1 11 Bob | Ann | Re: S1\n"
            "    4   1 60 Dee | Ann | S4\n");
}

// Posting onto a file system that fills up: zoltbase stops at the message
// that does not fit, says so, exits 1, and the base holds exactly the
// messages before it, consistent and readable. Every message takes 8 text
// blocks (half a page); the first write to an empty file takes a page.
TEST(BaseToolEndToEnd, FullDiskStopsAtTheFirstMessageThatDoesNotFit) {
  struct Case {
    const char* name;
    int seeded;  // times the file is posted before the disk fills
    int posted;  // of the eight of the file
    std::string errors;
  };
  const Case cases[] = {
      {"empty base: the index is the fourth file to need a page", 0, 0,
       "zoltbase: Physical stream error on MSGIDX.BBS [code: -4 info: 28]\n"
       "zoltbase: message of line 1: The message could not be written; the base is as it "
       "was.\n"},
      {"six messages fill the text file's three pages", 1, 6,
       "zoltbase: Stream error on MSGTXT.BBS [code: -4 info: 28]\n"
       "zoltbase: message of line 31: The message could not be written; the base is as it "
       "was.\n"},
      {"the 22nd header needs a page when the text has taken the last", 2, 5,
       "zoltbase: Stream error on MSGHDR.BBS [code: -4 info: 28]\n"
       "zoltbase: message of line 26: The message could not be written; the base is as it "
       "was.\n"},
  };
  TempDir dir;
  std::string messages;
  for (int n = 1; n <= 8; ++n) {
    // The separator after the last message adds no empty ninth one.
    messages += "Board: 3\nSubject: number " + std::to_string(n) + "\n\n" +
                std::string(2000, static_cast<char>('a' + n)) + "\n%%\n";
  }
  WriteFileText(dir.File("m.txt"), messages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    os::testing::SmallFileSystem disk(512 * 1024);
    // Mounting may not be permitted where the tests run, so the test is skipped then rather than
    // failed.
    if (!disk.ok()) GTEST_SKIP() << "needs the right to mount a tmpfs";
    std::ostringstream out, err;
    ASSERT_EQ(RunBaseTool({"create", disk.path()}, out, err), 0);
    for (int n = 0; n < c.seeded; ++n) {
      ASSERT_EQ(RunBaseTool({"post", disk.path(), dir.File("m.txt")}, out, err), 0);
    }
    // Filled only after seeding, so that the pages left over are the same 3 in each case.
    ASSERT_TRUE(disk.Fill(3 * 4096));
    const int high = c.seeded * 8;

    std::ostringstream posted, errors;
    EXPECT_EQ(RunBaseTool({"post", disk.path(), dir.File("m.txt")}, posted, errors), 1);
    // Numbers go on from the seeded messages, and the message that failed must not be announced.
    std::string want;
    for (int n = high + 1; n <= high + c.posted; ++n) {
      want += "Posted message " + std::to_string(n) + " on board 3\n";
    }
    EXPECT_EQ(posted.str(), want);
    EXPECT_EQ(errors.str(), c.errors);
    // The failed append must leave the five files agreeing with each other.
    EXPECT_EQ(CheckBase(disk.path()), std::vector<std::string>{});
    std::ostringstream listing;
    ASSERT_EQ(RunBaseTool({"list", disk.path()}, listing, err), 0);
    const std::string lines = listing.str();
    // One line per header record, so the count shows that no partial record was left behind.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), high + c.posted);
  }
}

TEST(RunBaseTool, ControlBytesOfTheInputAreShownAsQuestionMarks) {
  TempDir dir;
  ASSERT_TRUE(CreateBase(dir.path()).ok());
  // The key is lowered before it is reported, so the J inside the escape sequence comes back as j.
  WriteFileText(dir.File("m.txt"), "Board: 1\nCol\x1b[2Jour\x07: red\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunBaseTool({"post", dir.path(), dir.File("m.txt")}, out, err), 1);
  EXPECT_EQ(err.str(),
            "zoltbase: " + dir.File("m.txt") + ", line 2: unknown key \"col?[2jour?\"\n");

  // The literal is split after \x9b because a hex escape takes every hex digit that follows, and
  // 31 would become part of it.
  WriteFileText(dir.File("ok.txt"),
                "Board: 1\nFrom: \x1b]0;x\x07\x9b"
                "31m\n\nx\n");
  ASSERT_EQ(RunBaseTool({"post", dir.path(), dir.File("ok.txt")}, out, err), 0);
  std::ostringstream listing;
  ASSERT_EQ(RunBaseTool({"list", dir.path()}, listing, err), 0);
  // Bytes 1Bh, 07h and 9Bh each show as one question mark. The leading space is the one that ends
  // the attribute column.
  EXPECT_NE(listing.str().find(" ?]0;x??31m | All | "), std::string::npos) << listing.str();
}

TEST(BaseToolEndToEnd, PostRefusedPastTheLastNumber) {
  TempDir dir;
  ASSERT_TRUE(CreateBase(dir.path()).ok());
  Bytes info(406, 0);
  // Sets the highest number, the word at offset 2, to 32767, so the next message would need 32768.
  PutWord(info, 2, 32767);
  hudson::testing::WriteFileBytes(dir.File("MSGINFO.BBS"), info);
  WriteFileText(dir.File("m.txt"), "Board: 1\n\nx\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunBaseTool({"post", dir.path(), dir.File("m.txt")}, out, err), 1);
  EXPECT_NE(err.str().find("No message number left"), std::string::npos) << err.str();
  // The refusal must come before anything is written: no header is added and the info file stays
  // as it was.
  EXPECT_EQ(std::filesystem::file_size(dir.File("MSGHDR.BBS")), 0u);
  EXPECT_EQ(ReadFileBytes(dir.File("MSGINFO.BBS")), info);
}

}  // namespace
}  // namespace tools
