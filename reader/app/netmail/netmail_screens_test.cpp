/*
 * Drives the whole reader through its netmail list and viewer with scripted keys, over a temporary
 * folder of *.msg files. A test writes the files, opens a Session, queues keys and Then callbacks,
 * and plays them with Run. Callbacks see the screen and the application state between two keys,
 * whereas the files are compared after Run, when marks and deletions have reached the disk. Most
 * tests share one small folder with a reply chain, and they rely on the row order that its
 * subjects give.
 */
#include "reader/app/netmail/netmail_screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "ftn/msg/msg_file_header.h"
#include "ftn/msg/test_support.h"
#include "platform/base/text.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using namespace std::string_literals;
using netmail::MsgFileHeader;
using reader::testing::ReadText;
using reader::testing::Session;
using reader::testing::TestPoint;
using tv::testing::FindText;
using tv::testing::RowIs;
using tv::testing::ShowsText;

using Bytes = std::string;

// Both ends get 280/1, so a test that needs another address changes the header afterwards, as is
// done for message 5.
MsgFileHeader Header(std::string_view from, std::string_view to, std::string_view subject,
                     uint16_t attribute, uint16_t reply_to = 0, uint16_t next_reply = 0) {
  MsgFileHeader h = netmail::testing::MakeHeader(from, to, subject, attribute);
  h.ReplyTo = reply_to;
  h.NextReply = next_reply;
  h.OrigNet = 280;
  h.OrigNode = 1;
  h.DestNet = 280;
  h.DestNode = 1;
  return h;
}

Bytes MsgFile(const MsgFileHeader& h, std::string_view text) {
  const netmail::MsgFileHeaderBytes head = netmail::EncodeMsgFileHeader(h);
  return Bytes(head.begin(), head.end()) + std::string(text);
}

// The title shows the reply links of the header: \x11 when the message answers another, \x10 when
// it names an answer. So 5 has neither, 2 only \x10, and 3 and 4 have both, even though answer 9
// of message 4 does not exist.
std::string Title(const Session& s) { return s.app->ViewWindow(vmNetmailMessage)->title(); }

constexpr uint16_t kPrivate = netmail::kMsgPrivate;
constexpr uint16_t kSent = netmail::kMsgSent;
constexpr uint16_t kLocal = netmail::kMsgLocal;
constexpr uint16_t kKillSent = netmail::kMsgKillSent;
constexpr uint16_t kReceived = netmail::kMsgReceived;

// A point whose netmail folder holds a chain 2 <- 3 <- 4 (3 is ours, sent and
// Kill/Sent; 4 names an answer, 9, that is not in the folder) and an
// interzone message 5 that was read. Sorted by subject the rows are 5, 2, 3, 4.
class NetmailPoint : public TestPoint {
 public:
  NetmailPoint() : TestPoint({}) {
    // The s suffix keeps the NUL at the end of the text; a plain literal turned into a string_view
    // would stop before it. The viewer test needs that byte in the file.
    Write(2, MsgFile(Header("Henk Bakkerveen", "Elin Vasko", "Hello", kPrivate | kSent, 0, 3),
                     "\x01MSGID: 2:280/1 12345678\rHi Elin,\r> you wrote\rBye\r\0"s));
    Write(3, MsgFile(Header("Elin Vasko", "Henk Bakkerveen", "Re: Hello",
                            kPrivate | kSent | kKillSent | kLocal, 2, 4),
                     "\x01MSGID: 2:280/1.7 0badcafe\rThanks.\r"));
    Write(4, MsgFile(Header("Henk Bakkerveen", "Elin Vasko", "Re: Hello", kPrivate | kSent, 3, 9),
                     "Welcome.\r"));
    MsgFileHeader interzone = Header("Olaf Brink", "Elin Vasko", "Apples", kPrivate | kReceived);
    interzone.OrigNet = 5;
    interzone.OrigNode = 6;
    // The literal is split before FMPT because F is a hex digit, and \x01F would be read as a
    // single character. INTL and TOPT start with other letters and need no split.
    Write(5, MsgFile(interzone,
                     "\x01INTL 2:280/1 1:5/6\r\x01"
                     "FMPT 7\r\x01TOPT 7\rApples are ripe.\r"));
  }
  std::string File(uint16_t number) const {
    return dir() + "/netmail/" + std::to_string(number) + ".msg";
  }
  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // before anything reads it. The copy in `written` is what the tests later compare the file with.
  void Write(uint16_t number, const Bytes& bytes) const {
    std::ofstream(File(number), std::ios::binary) << bytes;
    written[number] = bytes;
  }
  bool Exists(uint16_t number) const { return std::filesystem::exists(File(number)); }
  // The file as written, with the Received bit set.
  Bytes Received(uint16_t number) const {
    // at() throws for a number that was never written, so a wrong number in a test cannot pass as
    // an empty file.
    Bytes bytes = written.at(number);
    bytes[netmail::kAttributeOffset] = static_cast<char>(bytes[netmail::kAttributeOffset] | 0x04);
    return bytes;
  }
  mutable std::map<uint16_t, Bytes> written;
};

TEST(NetmailList, RowsTitleStatusLineAndStates) {
  NetmailPoint point;
  Session s(point);
  s.term.Key(tv::kbAltN);
  s.term.Then([&] {
    ASSERT_EQ(s.app->state().ViewMode, vmNetmailList);
    EXPECT_EQ(s.app->ViewWindow(vmNetmailList)->title(), "4 messages available");
    // The arrows follow the links in the header: ► for a named answer, ◄ for a message that is
    // itself an answer. Subjects without "Re: " are set four columns in, so that Apples and Hello
    // line up with the Hello of the replies.
    EXPECT_TRUE(RowIs(s.term, 1, "    5│Olaf Brink         │94-03-05│  │    Apples"));
    EXPECT_TRUE(RowIs(s.term, 2, "    2│Henk Bakkerveen    │94-03-05│► │    Hello"));
    EXPECT_TRUE(RowIs(s.term, 3, "    3│Elin Vasko         │94-03-05│►◄│Re: Hello"));
    EXPECT_TRUE(RowIs(s.term, 4, "    4│Henk Bakkerveen    │94-03-05│►◄│Re: Hello"));
    const EntryState* e = s.app->state().EntryStates.data();
    EXPECT_EQ(e[0].State, esRead);     // Received
    EXPECT_EQ(e[1].State, esForMe);    // tossed in: Sent alone
    EXPECT_EQ(e[2].State, esDeleted);  // ours and sent
    EXPECT_EQ(e[3].State, esForMe);
    EXPECT_TRUE(ShowsText(s.term, 0, 24, " @X Exit  ESC Close Window")) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "INS Insert msg").has_value());
  });
  // Choose AKA is offered in the netmail list (and only there).
  s.term.Key(tv::kbAltC);
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "Choose AKA").has_value()) << s.term.Dump(); });
  s.term.Key(tv::kbEsc);
  s.term.Key(tv::kbAltX);
  s.Run();
  // Alt-X writes nothing back that was not changed and deletes nothing.
  for (uint16_t n : {2, 3, 4, 5}) EXPECT_EQ(ReadText(point.File(n)), point.written[n]) << n;
}

TEST(NetmailViewer, HeaderBlockAddressesAndTheChain) {
  NetmailPoint point;
  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbEnter});  // message 5
  s.term.Then([&] {
    // The header of message 5 has only net 5 and node 6. INTL adds the zones, 2 for the addressee
    // and 1 for the sender, and FMPT and TOPT add point 7 to each, which gives 1:5/6.7 and
    // 2:280/1.7.
    EXPECT_TRUE(
        RowIs(s.term, 1,
              base::PadRight("From   : Olaf Brink (1:5/6.7)", 45) + "Date  : 05 Mar 94  09:07:03"))
        << s.term.Dump();
    EXPECT_TRUE(
        RowIs(s.term, 2,
              base::PadRight("To     : Elin Vasko (2:280/1.7)", 45) + "Status: Private Received"));
    EXPECT_TRUE(RowIs(s.term, 3, "Subject: Apples"));
    std::string rule;
    // The line character takes several bytes in UTF-8, so it is appended as a string. 76 of them,
    // the 5 and three more fill the 80 columns.
    for (int i = 0; i < 76; ++i) rule += "─";
    EXPECT_TRUE(RowIs(s.term, 4, rule + "5───"));
    EXPECT_TRUE(RowIs(s.term, 5, "Apples are ripe."));
    EXPECT_EQ(Title(s), " Message #5 ");
    EXPECT_TRUE(FindText(s.term, "@R Reply").has_value());
  });
  s.term.Keys({tv::kbEsc, tv::kbEnter});  // the list moved on to message 2
  s.term.Then([&] {
    EXPECT_TRUE(ShowsText(s.term, 0, 1, "From   : Henk Bakkerveen (2:280/1)")) << s.term.Dump();
    EXPECT_EQ(Title(s), " Message #2 \x10");
    // The MSGID line takes no row while hidden lines are off, so the text starts right under the
    // rule.
    EXPECT_TRUE(RowIs(s.term, 5, "Hi Elin,"));
    EXPECT_TRUE(RowIs(s.term, 7, "Bye"));  // the NUL after the last line is not shown
    EXPECT_TRUE(RowIs(s.term, 8, ""));
    EXPECT_EQ(s.app->state().ReplyAddress, "2:280/1 ");
  });
  s.term.Key(tv::kbGrayPlus);
  s.term.Then([&] {
    EXPECT_TRUE(Title(s) == "\x11 Message #3 \x10") << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "Status: Private Sent KillSent Local").has_value());
  });
  // The right arrow follows the chain just as "+" does.
  s.term.Key(tv::kbRight);
  s.term.Then([&] { EXPECT_TRUE(Title(s) == "\x11 Message #4 \x10"); });
  s.term.Key(tv::kbGrayPlus);  // 9 is not in the folder: nothing happens
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailMessage);
    EXPECT_TRUE(Title(s) == "\x11 Message #4 \x10") << s.term.Dump();
  });
  s.term.Key(tv::kbGrayMinus);
  s.term.Then([&] { EXPECT_TRUE(Title(s) == "\x11 Message #3 \x10"); });
  s.term.Key(tv::kbEsc);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailList);
    EXPECT_EQ(s.app->state().CurrentRow[vmNetmailList], 3);  // the row after message 3
  });
  s.term.Key(tv::kbEsc);
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmAreaList); });
  s.term.Key(tv::kbAltX);
  s.Run();
  // Read messages got their Received bit and nothing else; ours and sent is gone.
  EXPECT_EQ(ReadText(point.File(2)), point.Received(2));
  // Message 3 was viewed twice and still goes: opening a row that is listed as deleted does not
  // turn it into a read one.
  EXPECT_FALSE(point.Exists(3));
  EXPECT_EQ(ReadText(point.File(4)), point.Received(4));
  // It had its Received bit before, so reading it changes nothing in the file.
  EXPECT_EQ(ReadText(point.File(5)), point.written[5]);
}

TEST(NetmailViewer, QuittingFromTheViewerWritesTheReadMarkAndDeletesNothing) {
  NetmailPoint point;
  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbDown, tv::kbEnter});  // message 2
  // Leaving the program straight from the viewer skips the Esc out of the list, and that step is
  // the one that deletes files.
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_EQ(ReadText(point.File(2)), point.Received(2));
  EXPECT_TRUE(point.Exists(3));  // ours and sent: erased only by leaving the list
  for (uint16_t n : {3, 4, 5}) EXPECT_EQ(ReadText(point.File(n)), point.written[n]) << n;
}

TEST(NetmailViewer, DelMovesAlongTheChainOrCloses) {
  NetmailPoint point;
  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbDown, tv::kbEnter, tv::kbDel});  // 2 deleted, 3 shown
  s.term.Then([&] {
    EXPECT_TRUE(Title(s) == "\x11 Message #3 \x10") << s.term.Dump();
    EXPECT_EQ(s.app->state().EntryStates[1].State, esDeleted);
  });
  // The viewer looks only forward for the next message: 3 is still in the list, but deleting 4
  // does not go back to it.
  s.term.Keys({tv::kbGrayPlus, tv::kbDel});  // 4 has no answer in the folder: closed
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailList);
    EXPECT_EQ(s.app->state().EntryStates[3].State, esDeleted);
  });
  s.term.Key(tv::kbEsc);
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_FALSE(point.Exists(2));
  // No Del was pressed on 3; it goes because it was listed as deleted from the start.
  EXPECT_FALSE(point.Exists(3));
  EXPECT_FALSE(point.Exists(4));
  EXPECT_EQ(ReadText(point.File(5)), point.written[5]);
}

TEST(NetmailList, RowCommandsAndClosingDeletesExactlyTheRowsMarked) {
  NetmailPoint point;
  // "Zebra" sorts last, so the rows of the other four messages keep their places.
  point.Write(7, MsgFile(Header("Ans Visser", "Elin Vasko", "Zebra", kPrivate), "z\r"));
  Session s(point);
  // Rows: 5, 2, 3, 4, 7. Unmark 5, mark 2 deleted, mark 3 (ours, sent) read,
  // leave 4, mark 7 read.
  s.term.Keys({tv::kbAltN, tv::kbAltU, tv::kbAltD, tv::kbAltM, tv::kbDown, tv::kbAltM});
  s.term.Then([&] {
    const EntryState* e = s.app->state().EntryStates.data();
    EXPECT_EQ(e[0].State, esUnread);
    EXPECT_EQ(e[1].State, esDeleted);
    EXPECT_EQ(e[2].State, esRead);
    EXPECT_EQ(e[3].State, esForMe);
    EXPECT_EQ(e[4].State, esRead);
    // Each row command moves the cursor on: from row 0, Alt-U leads to 1, Alt-D to 2, Alt-M to 3
    // and Down to 4. The last Alt-M finds no further row and stays on 4.
    EXPECT_EQ(s.app->state().CurrentRow[vmNetmailList], 4);
  });
  s.term.Key(tv::kbEsc);
  s.term.Key(tv::kbAltX);
  s.Run();
  // Message 5 was Private and Received, so taking the read mark back leaves Private alone. Its
  // other bytes must stay as written.
  Bytes unread5 = point.written[5];
  unread5[netmail::kAttributeOffset] = static_cast<char>(kPrivate);
  EXPECT_EQ(ReadText(point.File(5)), unread5);
  EXPECT_FALSE(point.Exists(2));
  EXPECT_EQ(ReadText(point.File(3)), point.Received(3));
  EXPECT_EQ(ReadText(point.File(4)), point.written[4]);
  EXPECT_EQ(ReadText(point.File(7)), point.Received(7));
}

// Our own message that the tosser has sent (Sent and Local) and that was
// written without Kill/Sent is kept: listed as any message, and leaving the
// list leaves its file. Only with Kill/Sent too is it listed deleted.
TEST(NetmailList, OurSentMessageWithoutKillSentStays) {
  NetmailPoint point;
  point.Write(
      6, MsgFile(Header("Elin Vasko", "Olaf Brink", "Zebra", kPrivate | kSent | kLocal), "kept\r"));
  Session s(point);
  s.term.Key(tv::kbAltN);  // rows 5, 2, 3, 4, 6
  s.term.Then([&] {
    // Messages 3 and 6 are both Sent and Local, so it is the Kill/Sent bit alone that makes 3 a
    // deleted row and 6 a normal one.
    EXPECT_EQ(s.app->state().EntryStates[2].State, esDeleted);  // 3: with Kill/Sent
    EXPECT_EQ(s.app->state().EntryStates[4].MsgNum, 6);
    EXPECT_EQ(s.app->state().EntryStates[4].State, esUnread);
  });
  s.term.Key(tv::kbEsc);
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_FALSE(point.Exists(3));
  EXPECT_EQ(ReadText(point.File(6)), point.written[6]);
}

TEST(NetmailViewer, HiddenLinesOnlyWhenSwitchedOn) {
  NetmailPoint point;
  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_TRUE(RowIs(s.term, 5, "Apples are ripe.")) << s.term.Dump();
    // The lines are collected even while they are not shown, and without their leading \x01.
    EXPECT_EQ(s.app->state().HiddenLines[0], "INTL 2:280/1 1:5/6");
  });
  s.term.Key(tv::kbEsc);
  s.term.Key(tv::kbAltE);  // Message menu: "Show hidden info"
  s.term.Type("h");
  // Esc had moved the cursor on to message 2, so Ctrl-PgUp is needed to open message 5 again.
  s.term.Keys({tv::kbCtrlPgUp, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_TRUE(RowIs(s.term, 5, "INTL 2:280/1 1:5/6")) << s.term.Dump();
    EXPECT_TRUE(RowIs(s.term, 6, "FMPT 7"));
    EXPECT_TRUE(RowIs(s.term, 8, "Apples are ripe."));
    EXPECT_EQ(s.term.AttrAt(0, 5), 0x1A);  // "Text Hidden"
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

TEST(NetmailList, EmptyFolderAndVanishedFileGiveBoxes) {
  TestPoint point({});
  Session s(point);
  s.term.Key(tv::kbAltN);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "No netmail-messages found!").has_value()) << s.term.Dump();
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmNetmailList); });  // open, empty
  s.term.Key(tv::kbEsc);
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmAreaList); });
  // The file is made while the reader is running, so the next Alt-N must read the folder again to
  // find it.
  s.term.Then([&] {
    std::ofstream(point.dir() + "/netmail/8.msg", std::ios::binary)
        << MsgFile(Header("A", "B", "gone soon", kPrivate), "x\r");
  });
  s.term.Key(tv::kbAltN);
  // The row is already listed when its file goes, so the error comes up only when Enter tries to
  // open it.
  s.term.Then([&] { std::filesystem::remove(point.dir() + "/netmail/8.msg"); });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "Cannot read 8.msg:").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "No such file or directory").has_value());
  });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] { EXPECT_EQ(s.app->state().ViewMode, vmNetmailList); });
  s.term.Key(tv::kbAltX);
  s.Run();
}

// Folders of *.msg files of random bytes (many small values, so that reply
// links often name a message of the folder): the reader lists, shows,
// follows, marks and purges them without ever reading or writing out of
// bounds (the sanitizers of the test build watch that), and a file too
// short to be a message is never deleted.
TEST(NetmailList, RandomFilesNeverCrashTheReader) {
  // Records the deepest view that any seed reached. Without the check at the end, a run that never
  // got as far as the viewer would pass and prove little. Taking the maximum relies on the viewer
  // having the highest mode of the views visited.
  uint16_t deepest = vmAreaList;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    TestPoint point({});
    // A fixed seed gives the same files on each run with the same standard library, and the trace
    // above names the seed when a check fails.
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> size(0, 700);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::string> short_files;
    for (int n = 2; n <= 9; ++n) {
      std::string bytes(size(random), '\0');
      for (char& b : bytes) {
        const int v = byte(random);
        // Values below 160, five out of eight, are folded to 0 through 9, so 57 becomes 7 while
        // 200 stays. The files are numbered 2 to 9, which is what lets random links hit one of
        // them.
        b = static_cast<char>(v < 160 ? v % 10 : v);
      }
      const std::string path = point.dir() + "/netmail/" + std::to_string(n) + ".msg";
      std::ofstream(path, std::ios::binary) << bytes;
      if (bytes.size() < netmail::kMsgFileHeaderSize) short_files.push_back(path);
    }
    Session s(point);
    auto note_depth = [&] { deepest = std::max(deepest, s.app->state().ViewMode); };
    s.term.Key(tv::kbAltN);
    for (int round = 0; round < 3; ++round) {
      s.term.Key(tv::kbEnter);
      s.term.Then(note_depth);
      s.term.Keys({tv::kbGrayPlus, tv::kbGrayMinus, tv::kbPgDn, tv::kbDel, tv::kbEnter, tv::kbEsc,
                   tv::kbAltM, tv::kbDown, tv::kbAltD, tv::kbEnter, tv::kbEsc});
    }
    // Which boxes open depends on the random files, so the script ends with spare Enter and Esc
    // keys and a second Alt-X.
    s.term.Keys({tv::kbEsc, tv::kbEnter, tv::kbAltX, tv::kbEnter, tv::kbEsc, tv::kbAltX});
    s.term.ExpectEndOfInput();
    s.Run();
    // Longer files are left out of this check, as the keys above may rightly have deleted them.
    for (const std::string& path : short_files) EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  EXPECT_EQ(deepest, vmNetmailMessage);
}

TEST(NetmailList, ANewMessageJoinsTheOpenList) {
  NetmailPoint point;
  Session s(point);
  s.term.Key(tv::kbAltN);
  s.term.Then([&] {
    // The file has to exist before the row is added, since the list shows its sender, date and
    // subject. A header without any text is enough.
    point.Write(6, MsgFile(Header("Elin Vasko", "Olaf Brink", "New one", kPrivate | kLocal), ""));
    AddNetmailRow(*s.app, 6);
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 5);
    EXPECT_EQ(s.app->state().CurrentRow[vmNetmailList], 4);
    EXPECT_EQ(s.app->state().EntryStates[4].MsgNum, 6);
  });
  // The state changes inside the call, but the screen and the window title are checked only after
  // the program has had an idle turn to redraw.
  s.term.Idle();
  s.term.Then([&] {
    EXPECT_TRUE(RowIs(s.term, 5, "    6│Elin Vasko         │94-03-05│  │    New one"))
        << s.term.Dump();
    EXPECT_EQ(s.app->ViewWindow(vmNetmailList)->title(), "5 messages available");
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

}  // namespace
}  // namespace reader
