// The maintenance, search and message commands in the netmail list and viewer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ftn/msg/msg_file_header.h"
#include "platform/os/testing/mounts.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/maintenance/maintenance_commands.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using reader::testing::Session;
using reader::testing::TestPoint;
using tv::testing::FindText;

// A netmail folder, sorted by subject: 5 Apples (read), 2 Bananas (for the
// user, tossed in), 3 Cherries (ours and sent: listed deleted), 6 Zzz (for
// the user).
class NetmailFolderPoint : public TestPoint {
 public:
  NetmailFolderPoint() : TestPoint({}) {
    Write(5, "Olaf Brink", "Apples", netmail::kMsgReceived);
    Write(2, "Henk Bakkerveen", "Bananas", netmail::kMsgSent);
    Write(3, "Elin Vasko", "Cherries",
          netmail::kMsgSent | netmail::kMsgLocal | netmail::kMsgKillSent);
    Write(6, "Ans Visser", "Zzz", 0);
  }
  std::string folder() const { return dir() + "/netmail"; }
  bool Exists(int number) const {
    return std::filesystem::exists(folder() + "/" + std::to_string(number) + ".msg");
  }
  // The numbers of the fixture's files still in the folder.
  std::vector<int> Remaining() const {
    std::vector<int> left;
    for (int n : {2, 3, 5, 6}) {
      if (Exists(n)) left.push_back(n);
    }
    return left;
  }

  // The addressee follows from the sender: the user's own letter goes to someone else, the others
  // go to the user. The private bit is added to each attribute, so callers pass only the bits that
  // set the files apart.
  void Write(int number, const std::string& from, const std::string& subject,
             uint16_t attribute) const {
    netmail::MsgFileHeader h;
    h.FromUserName = from;
    h.ToUserName = from == "Elin Vasko" ? "Henk Bakkerveen" : "Elin Vasko";
    h.Subject = subject;
    h.DateTime = "05 Mar 94  09:07:03";
    h.Attribute = static_cast<uint16_t>(attribute | netmail::kMsgPrivate);
    const netmail::MsgFileHeaderBytes head = netmail::EncodeMsgFileHeader(h);
    // The temporary stream is closed at the end of this statement, so the file is complete on
    // return. Building the string from an iterator pair keeps zero bytes in the header, which a C
    // string would cut off.
    std::ofstream(folder() + "/" + std::to_string(number) + ".msg", std::ios::binary)
        << std::string(head.begin(), head.end()) << "Text.\r";
  }
};

// Runs the command twice. Esc at the question must leave all four rows and files; OK then removes
// 5 (read) and 3 (deleted), which leaves 2 and 6.
TEST(NetmailMaintenance, ReadAndDeletedAsksFirstAndCancelChangesNothing) {
  NetmailFolderPoint point;
  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbAltA});
  s.term.Type("r");
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "This is the netmail-area").has_value()) << s.term.Dump();
  });
  s.term.Key(tv::kbEsc);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailList);
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 4);
    EXPECT_EQ(point.Remaining(), (std::vector<int>{2, 3, 5, 6}));
  });
  s.term.Key(tv::kbAltA);
  s.term.Type("r");
  s.term.Key(tv::kbEnter);  // OK
  s.term.Then([&] {
    // Read and deleted gone; the two for the user, unread, listed again.
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailList);
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 2) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_EQ(point.Remaining(), (std::vector<int>{2, 6}));
}

// Our own netmail that the mailer has not sent yet stays when read and
// "Purge read & deleted" runs; the read netmail of others goes.
TEST(NetmailMaintenance, ReadAndDeletedKeepsOurOwnUnsentNetmailOnceOpened) {
  NetmailFolderPoint point;
  point.Write(4, "Elin Vasko", "Dates", netmail::kMsgLocal);
  Session s(point);
  s.term.Key(tv::kbAltN);  // rows 5, 2, 3, 4, 6
  s.term.Keys({tv::kbDown, tv::kbDown, tv::kbDown, tv::kbEnter});
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailMessage);
    EXPECT_TRUE(FindText(s.term, "Subject: Dates").has_value()) << s.term.Dump();
  });
  s.term.Keys({tv::kbEsc, tv::kbAltA});
  s.term.Type("r");
  s.term.Key(tv::kbEnter);  // OK
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 3) << s.term.Dump();  // 2, 4 and 6
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_TRUE(point.Exists(4));
  EXPECT_EQ(point.Remaining(), (std::vector<int>{2, 6}));
}

// The rows are 0 Apples, 1 Bananas, 2 Cherries, 3 Zzz. The typed text differs in case from the
// sender of row 1 and still catches it. Closing the list then removes 2 and the already deleted 3;
// number 5 stays although it is read, because closing purges deleted rows only.
TEST(NetmailMaintenance, DeleteGlobalMarksNetmailRowsAndClosingDeletesThem) {
  NetmailFolderPoint point;
  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbAltA});
  s.term.Type("g");
  s.term.Type("hENK");
  // From the sender line five Tabs reach the check boxes; the space then checks the top one, the
  // sender's.
  for (int i = 0; i < 5; ++i) s.term.Key(tv::kbTab);
  s.term.Keys({' ', tv::kbEnter});
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().EntryStates[1].State, esDeleted) << s.term.Dump();
    EXPECT_EQ(s.app->state().EntryStates[3].State, esForMe);
  });
  s.term.Keys({tv::kbEsc, tv::kbAltX});  // closing the list purges the deleted rows
  s.Run();
  EXPECT_EQ(point.Remaining(), (std::vector<int>{5, 6}));
}

// Points the netmail folder in the configuration at a read-only view of the real one, so that
// removing a file fails while reading still works.
TEST(NetmailMaintenance, FileThatCannotBeRemovedIsReportedAndListedAgain) {
  NetmailFolderPoint point;
  os::testing::ReadOnlyView view(point.folder());
  if (!view.ok()) GTEST_SKIP() << "needs the right to mount a read-only view";
  std::string config = point.DefaultConfig();
  const std::string netmail_line = point.folder() + "\r\n";
  // The line end is part of the searched text, so the path matches only at the end of a line. If
  // the default configuration lacked that line, find would give npos and replace would throw. The
  // new configuration is written before the Session is made.
  config.replace(config.find(netmail_line), netmail_line.size(), view.path() + "\r\n");
  point.WriteConfig(config);

  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbAltA});
  s.term.Type("d");
  s.term.Then(
      [&] { EXPECT_TRUE(FindText(s.term, "Cannot remove 3.MSG!").has_value()) << s.term.Dump(); });
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmNetmailList);
    // The list was built again after the failure, and number 3 is still in it because its file is
    // still there.
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 4) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_TRUE(point.Exists(3));
}

// Read marks that cannot reach a folder seen read-only: one box names the
// first file and the reason, however many marks are lost, and the reader
// goes on.
TEST(NetmailMaintenance, ReadMarksThatCannotBeWrittenGiveOneBox) {
  NetmailFolderPoint point;
  os::testing::ReadOnlyView view(point.folder());
  if (!view.ok()) GTEST_SKIP() << "needs the right to mount a read-only view";
  std::string config = point.DefaultConfig();
  const std::string netmail_line = point.folder() + "\r\n";
  config.replace(config.find(netmail_line), netmail_line.size(), view.path() + "\r\n");
  point.WriteConfig(config);

  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbAltU, tv::kbAltM, tv::kbDown, tv::kbAltM});  // 5, 2 and 6
  s.term.Key(tv::kbAltX);
  // The box comes while the reader ends: without it the script stops here.
  bool shown = false;
  s.term.Then([&] {
    shown = FindText(s.term, "The read mark of 5.msg").has_value() &&
            FindText(s.term, "Read-only file system").has_value();
    EXPECT_TRUE(shown) << s.term.Dump();
  });
  s.term.Key(tv::kbEnter);
  s.term.ExpectEndOfInput();
  s.Run();
  EXPECT_TRUE(shown);
  EXPECT_EQ(point.Remaining(), (std::vector<int>{2, 3, 5, 6}));
}

// A file replaced by a link while the list is open: the read mark is not
// written through the link into the file it points to; the box says why.
TEST(NetmailMaintenance, ReadMarkIsNotWrittenThroughALink) {
  NetmailFolderPoint point;
  const std::string outside = point.dir() + "/outside.msg";
  Session s(point);
  s.term.Key(tv::kbAltN);
  std::string before;
  s.term.Then([&] {
    std::filesystem::rename(point.folder() + "/5.msg", outside);
    std::filesystem::create_symlink(outside, point.folder() + "/5.msg");
    before = reader::testing::ReadText(outside);
  });
  s.term.Keys({tv::kbAltU, tv::kbEsc});  // 5 (read) unmarked, the list left
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "The read mark of 5.msg").has_value()) << s.term.Dump();
    EXPECT_TRUE(FindText(s.term, "it is a symbolic link").has_value());
  });
  s.term.Keys({tv::kbEnter, tv::kbAltX});
  s.Run();
  EXPECT_EQ(reader::testing::ReadText(outside), before);
  EXPECT_TRUE(std::filesystem::is_symlink(point.folder() + "/5.msg"));
}

// The text is in the sender of row 1. Row 2 is addressed to the same person, yet searching on
// finds nothing more.
TEST(NetmailSearch, HitRowOfTheNetmailListAndForwardInTheViewer) {
  NetmailFolderPoint point;
  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbAltS});
  s.term.Type("henk");
  s.term.Key(tv::kbEnter);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().SearchHit, 1);
    EXPECT_EQ(s.term.AttrAt(79, 2), 0x17) << s.term.Dump();  // Searching Unread, padded
  });
  // In the area list this key opens the netmail folder through the status line. The netmail list's
  // status line has no entry for it, so here the menu's Search Next answers.
  s.term.Key(tv::kbAltN);  // Search next: no other row
  s.term.Then([&] { EXPECT_TRUE(FindText(s.term, "Text not found!").has_value()); });
  // Forward posts into an echo area's list, which the netmail viewer does
  // not have: it says so.
  s.term.Keys({tv::kbEnter, tv::kbEnter, tv::kbAltE});
  s.term.Type("f");
  s.term.Then([&] {
    EXPECT_TRUE(FindText(s.term, "Only echomail messages can be").has_value()) << s.term.Dump();
  });
  s.term.Keys({tv::kbEnter, tv::kbAltX});
  s.Run();
}

}  // namespace
}  // namespace reader
