#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>

#include "ftn/msg/msg_file.h"
#include "ftn/msg/msg_folder.h"
#include "mail/toss_test_support.h"

namespace mail {
namespace {

using testing::Echo;
using testing::kOurAka;
using testing::Netmail;
using testing::Packet;
using testing::PointFolder;
using testing::PointSetup;

// Two packets: echomail with and without MSGID, a dupe, netmail, a message
// of an unknown area kept aside. Each stored message has its own subject.
void FillInbound(const PointFolder& point) {
  ftn::PackedMessage mail = Netmail(kOurAka, "For Jane");
  mail.subject = "n1";
  point.AddToInbound(
      "0001.pkt",
      Packet({Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "e1"), Echo("LOCAL.CHAT", "", "Hi", "e2"),
              mail, Echo("LOCAL.CHAT", "2:5020/2 1", "Hi", "dupe"),
              Echo("NOT.HERE", "2:5020/2 9", "Hi", "kept"), Echo("FIDOTEST", "", "Hi", "e3")}));
  point.AddToInbound("0002.pkt", Packet({Echo("FIDOTEST", "2:5020/2 2", "Hi", "e4"),
                                         Echo("LOCAL.CHAT", "", "Hi", "e5")}));
}

// How often each subject is in the base and in the netmail folder.
std::map<std::string, int> StoredSubjects(const PointFolder& point) {
  std::map<std::string, int> subjects;
  for (const testing::StoredMessage& m : point.Messages()) {
    ++subjects[std::string(m.header.Subject.view())];
  }
  for (const std::string& name : point.NetmailNames()) {
    auto header = netmail::ReadMsgHeader(point.Netmail() + "/" + name);
    if (header.ok()) ++subjects[header->Subject];
  }
  return subjects;
}

// Tosses in a child that is killed at its `stop`-th watched moment; returns
// whether it got there (else the toss ended first).
bool TossKilledAt(PointFolder& point, int stop) {
  const pid_t child = ::fork();
  if (child == 0) {
    int seen = 0;
    TossOptions options;
    options.watch = [&](TossPoint, std::size_t) {
      if (seen++ == stop) ::kill(::getpid(), SIGKILL);
    };
    (void)point.Toss(options);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(TossKilled, StoresEveryMessageExactlyOnceWhenRunAgain) {
  const std::map<std::string, int> once = {{"e1", 1}, {"e2", 1}, {"e3", 1},
                                           {"e4", 1}, {"e5", 1}, {"n1", 1}};
  PointSetup setup;
  setup.bad_board = false;
  int stop = 0;
  for (; stop < 100; ++stop) {
    SCOPED_TRACE("killed at moment " + std::to_string(stop));
    PointFolder point(setup);
    FillInbound(point);
    if (!TossKilledAt(point, stop)) break;
    (void)point.Toss();
    EXPECT_EQ(StoredSubjects(point), once) << point.log.All();
    EXPECT_EQ(point.InboundNames(), std::vector<std::string>{"bad"}) << point.log.All();
    EXPECT_EQ(point.dir().Read("in/bad/0001.pkt"),
              Packet({Echo("NOT.HERE", "2:5020/2 9", "Hi", "kept")}));
    EXPECT_EQ(tools::CheckBase(point.Base()), std::vector<std::string>{});
    // A dupe of a message stored before the kill is still known.
    point.AddToInbound("0003.pkt", Packet({Echo("local.chat", "2:5020/2 1", "Hi", "late")}));
    EXPECT_EQ(point.Toss(), 0) << point.log.All();
    EXPECT_EQ(StoredSubjects(point), once);
  }
  // Each message stored is two moments, each packet one more.
  EXPECT_EQ(stop, 2 * 6 + 2);
}

TEST(TossKilled, CutsAwayTheRecordsOfAMessageWhoseWritingWasStopped) {
  PointFolder point;
  point.AddToInbound(
      "0001.pkt", Packet({Echo("LOCAL.CHAT", "", "Hi", "e1"), Echo("LOCAL.CHAT", "", "Hi", "e2")}));
  const pid_t child = ::fork();
  if (child == 0) {
    TossOptions options;
    options.watch = [](TossPoint point, std::size_t index) {
      if (point == TossPoint::kJournalled && index == 1) ::kill(::getpid(), SIGKILL);
    };
    (void)point.Toss(options);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // What the base's writer had written of e2 when it was stopped: its text
  // block, its header and its to-index record, but no index record and no
  // new HighMsg yet.
  for (const auto& [file, size] : std::vector<std::pair<std::string, std::size_t>>{
           {"MSGTXT.BBS", 256}, {"MSGHDR.BBS", 187}, {"MSGTOIDX.BBS", 36}}) {
    std::ofstream(point.Base() + "/" + file, std::ios::binary | std::ios::app)
        << std::string(size, '\x02');
  }
  EXPECT_EQ(point.Toss(), 0) << point.log.All();
  EXPECT_EQ(StoredSubjects(point), (std::map<std::string, int>{{"e1", 1}, {"e2", 1}}));
  EXPECT_EQ(tools::CheckBase(point.Base()), std::vector<std::string>{});
  EXPECT_NE(point.log.All().find("0001.pkt.tossing: MSGHDR.BBS cut back to 187 bytes"),
            std::string::npos)
      << point.log.All();
}

TEST(TossKilled, DoesNotTakeAMessageWrittenMeanwhileForTheStoppedOne) {
  struct Case {
    const char* name;
    ftn::PackedMessage stopped;  // the toss is stopped as it begins to store it
    std::function<void(const PointFolder&)> meanwhile;
  };
  ftn::PackedMessage mail = Netmail(kOurAka, "For Jane");
  mail.subject = "n1";
  const std::vector<Case> cases = {
      {"echomail, while the reader posts one", Echo("LOCAL.CHAT", "", "Hi", "e1"),
       [](const PointFolder& point) {
         ftn::RecordingReporter reporter;
         hudson::MessageBase base(reporter);
         base.Open(point.Base());
         hudson::MessageHeader h;
         h.MsgNum = static_cast<uint16_t>(base.HighestNumber() + 1);
         h.Board = 1;
         h.Subject.Set("posted");
         EXPECT_TRUE(base.AppendMessageText(h, {}).ok());
         base.Close();
       }},
      {"netmail, while the reader writes one", mail,
       [](const PointFolder& point) {
         netmail::MsgFileHeader header;
         header.Subject = "written";
         EXPECT_TRUE(netmail::SaveNewMessageText(point.Netmail(), header, "Hi\r").ok());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointFolder point;
    point.AddToInbound("0001.pkt", Packet({c.stopped}));
    const pid_t child = ::fork();
    if (child == 0) {
      TossOptions options;
      options.watch = [](TossPoint at, std::size_t) {
        if (at == TossPoint::kJournalled) ::kill(::getpid(), SIGKILL);
      };
      (void)point.Toss(options);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    c.meanwhile(point);
    EXPECT_EQ(point.Toss(), 0) << point.log.All();
    const std::map<std::string, int> subjects = StoredSubjects(point);
    EXPECT_EQ(subjects.size(), 2u);
    EXPECT_EQ(subjects.count(c.stopped.subject), 1u) << point.log.All();
    EXPECT_EQ(tools::CheckBase(point.Base()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace mail
