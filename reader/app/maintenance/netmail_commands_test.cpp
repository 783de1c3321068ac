// The maintenance, search and message commands in the netmail list and viewer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/testing/mounts.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/maintenance/maintenance_commands.h"
#include "reader/app/test_point.h"
#include "reader/netmail/msg_file_header.h"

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

 private:
  void Write(int number, const std::string& from, const std::string& subject,
             uint16_t attribute) const {
    netmail::MsgFileHeader h;
    h.FromUserName = from;
    h.ToUserName = from == "Elin Vasko" ? "Henk Bakkerveen" : "Elin Vasko";
    h.Subject = subject;
    h.DateTime = "05 Mar 94  09:07:03";
    h.Attribute = static_cast<uint16_t>(attribute | netmail::kMsgPrivate);
    const netmail::MsgFileHeaderBytes head = netmail::EncodeMsgFileHeader(h);
    std::ofstream(folder() + "/" + std::to_string(number) + ".msg", std::ios::binary)
        << std::string(head.begin(), head.end()) << "Text.\r";
  }
};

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

TEST(NetmailMaintenance, DeleteGlobalMarksNetmailRowsAndClosingDeletesThem) {
  NetmailFolderPoint point;
  Session s(point);
  s.term.Keys({tv::kbAltN, tv::kbAltA});
  s.term.Type("g");
  s.term.Type("hENK");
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

TEST(NetmailMaintenance, FileThatCannotBeRemovedIsReportedAndListedAgain) {
  NetmailFolderPoint point;
  os::testing::ReadOnlyView view(point.folder());
  if (!view.ok()) GTEST_SKIP() << "needs the right to mount a read-only view";
  std::string config = point.DefaultConfig();
  const std::string netmail_line = point.folder() + "\r\n";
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
    EXPECT_EQ(s.app->state().RowCount[vmNetmailList], 4) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_TRUE(point.Exists(3));
}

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
