/*
 * Runs one base through its whole life and compares all five files byte for byte with records
 * built by hand. The tool creates the base and posts three messages; MessageBase appends a fourth,
 * list states are written back, and message 3 is removed. The base is closed before its files are
 * read. At the end the tool lists the result, which shows that both programs agree on the layout.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "ftn/hudson/message_base.h"
#include "ftn/hudson/test_support.h"
#include "reader/common/reader_state.h"
#include "reader/hudson/list_state_writer.h"
#include "tools/base_tool.h"

// A base made and seeded by zoltbase, then changed by the reader: the bytes
// of every file are what the layout says.
namespace hudson {
namespace {

using testing::Bytes;
using testing::PutWord;
using testing::ReadFileBytes;
using testing::RecordingReporter;
using testing::TempDir;
using testing::WriteFileText;
using tools::RunBaseTool;

// A header record as the layout table places its fields, built byte by byte.
struct HeaderFields {
  uint16_t num, prev, next, start, blocks;
  uint8_t attr, board;
  const char* time;
  const char* date;
  const char* to;
  const char* from;
  const char* subject;
  // Zero by default, so a record without an origin address can leave these out of its braces.
  uint8_t orig_zone = 0;
  uint16_t orig_net = 0, orig_node = 0;
};

// A text is stored as a length byte and then its characters; what is left of the field stays zero.
// It must fit its field, since nothing is cut here.
void PutText(Bytes& b, std::size_t at, std::string_view s) {
  b[at] = static_cast<uint8_t>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) b[at + 1 + i] = static_cast<uint8_t>(s[i]);
}

// The places leave room for 5 characters of time (27 to 32), 8 of date, 35 for each name and 72 of
// subject, each after its length byte. Fields not set here are expected to be zero.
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

Bytes TextRecord(std::string_view s) {
  Bytes b(256, 0);
  PutText(b, 0, s);
  return b;
}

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

TEST(BaseToolEndToEnd, ToolThenMessageBaseGiveTheExpectedBytes) {
  TempDir dir;
  std::string base_dir = dir.File("base");
  std::ostringstream out, err;
  ASSERT_EQ(RunBaseTool({"create", base_dir}, out, err), 0) << err.str();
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
  // The stream also took the output of "create", so this shows that creating a base prints nothing
  // there.
  EXPECT_EQ(out.str(),
            "Posted message 1 on board 1\nPosted message 2 on board 2\n"
            "Posted message 3 on board 1\n");

  RecordingReporter reporter;
  {
    hudson::MessageBase base(reporter);
    base.Open(base_dir);
    // A fourth message whose CR LF straddles the first block's end.
    WriteFileText(dir.File("body"), std::string(254, 'z') + "\r\nq");
    hudson::MessageHeader h;
    // The tool has posted three messages, so this one gets number 4.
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
    state->ViewMode = reader::vmEchoList;
    state->RowCount[reader::vmEchoList] = 3;
    state->EntryStates[0] = {reader::esRead, 1, true, 0};
    // Two entries name message 3 in record 2. This one is unchanged, the next is changed to
    // deleted, and the header must end as deleted.
    state->EntryStates[1] = {reader::esUnread, 3, false, 2};
    state->EntryStates[2] = {reader::esDeleted, 3, true, 2};
    reader::NoProgress progress;
    hudson::WriteBackListStates(*state, base, progress, true);

    // The argument is the record, counted from 0, and not the message number.
    base.RemoveMessage(2);  // message 3: joins 1's NextReply around it
    base.Close();
  }
  EXPECT_TRUE(reporter.texts.empty());

  // Six bytes and then one word for each of 200 boards make 406; board n has its count at 6 + 2 *
  // (n - 1).
  Bytes info(406, 0);
  PutWord(info, 2, 4);      // HighMsg
  PutWord(info, 6, 2);      // board 1: 1, 3, 4 appended, 3 removed
  PutWord(info, 6 + 2, 1);  // board 2
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGINFO.BBS"), info);
  // The third record has lost its number (FF FF) but keeps its board.
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGIDX.BBS"),
            (Bytes{0x01, 0x00, 0x01, 0x02, 0x00, 0x02, 0xFF, 0xFF, 0x01, 0x04, 0x00, 0x01}));
  // Message 2 was seeded without a "To:" line and is addressed to "All". The name of the removed
  // message stays in its place.
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGTOIDX.BBS"),
            Concat({NameRecord("Bob"), NameRecord("All"), NameRecord("Ann"), NameRecord("Ann")}));
  // Line feeds and the blank lines ending a seeded text are dropped. The 254 letters and the CR
  // fill one block of 255, so "q" goes into a second. The removed message's text stays, so message
  // 4 starts at block 3.
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGTXT.BBS"),
            Concat({TextRecord("a\r"), TextRecord("hello\rworld\r"), TextRecord("b\r"),
                    TextRecord(std::string(254, 'z') + "\r"), TextRecord("q")}));
  HeaderFields second{2, 0, 0, 1, 1, 0x20, 2, "10:21", "01-02-95", "All", "Cy", "S2"};
  second.orig_zone = 2;
  second.orig_net = 280;
  second.orig_node = 1;
  // Message 1 has 0x50: 0x40 from "Attr: local" and 0x10 for read. Its link to the reply is 0
  // again, while message 3 still points back to 1.
  EXPECT_EQ(
      ReadFileBytes(base_dir + "/MSGHDR.BBS"),
      Concat({HeaderRecord({1, 0, 0, 0, 1, 0x50, 1, "10:20", "01-02-95", "Bob", "Ann", "S1"}),
              HeaderRecord(second),
              HeaderRecord({3, 1, 0, 2, 1, 0x11, 1, "08:00", "01-03-95", "Ann", "Bob", "Re: S1"}),
              HeaderRecord({4, 0, 0, 3, 2, 0x60, 1, "11:00", "01-04-95", "Ann", "Dee", "S4"})}));

  std::ostringstream listing;
  ASSERT_EQ(RunBaseTool({"list", base_dir}, listing, err), 0);
  // The removed message is still listed, with its number taken from somewhere other than the
  // index, where it is now FF FF.
  EXPECT_EQ(listing.str(),
            "    1   1 50 Ann | Bob | S1\n"
            "    2   2 20 Cy | All | S2\n"
            "    3   1 11 Bob | Ann | Re: S1\n"
            "    4   1 60 Dee | Ann | S4\n");
}

}  // namespace
}  // namespace hudson
