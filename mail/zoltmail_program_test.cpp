/*
 * Runs the whole command in-process through RunZoltmail and checks the exit code, both output
 * streams and the files left behind. A test that needs settings builds a PointFolder, edits its
 * files or adds a packet, and only then makes the run, which gets the folder through the control
 * file's path. Expected texts are compared in full, except settings errors, which are matched by
 * their start, so rewording a message in the program means changing it here too.
 */
#include "mail/zoltmail_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "mail/toss_test_support.h"
#include "platform/os/clock.h"

namespace mail {
namespace {

using testing::Echo;
using testing::Packet;
using testing::PointFolder;

struct ProgramRun {
  int code;
  std::string out;
  std::string err;
};

// Each run gets a fake clock of its own, so the times in a log do not depend on when the test
// runs.
ProgramRun Zoltmail(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  os::FakeClock clock;
  const int code = RunZoltmail(args, out, err, clock);
  return {code, out.str(), err.str()};
}

// Changes the first occurrence only. A missing `from` fails the test but does not stop it: the
// text comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(Zoltmail, NamesTheFileTheLineAndTheProblemAndTouchesNothing) {
  struct Case {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    // Only the start of the message, since some go on with a folder's path that differs from run
    // to run.
    std::string error;  // after "zoltmail: " and the folder
  };
  // The patterns ending in a newline match a path's last part: "/in\n" cannot hit a longer name
  // such as "/inbound".
  const std::vector<Case> cases = {
      {"unknown key", "ZOLTMAIL.CFG", "DupeRing 100", "DupeRinge 100",
       "ZOLTMAIL.CFG line 5: unknown key \"DupeRinge\""},
      {"bad boss address", "ZOLTMAIL.CFG", "Boss 2:280/1", "Boss 2:280",
       "ZOLTMAIL.CFG line 3: Boss 2:280 is not an address (zone:net/node, as in 2:467/70)"},
      {"missing inbound", "ZOLTMAIL.CFG", "/in\n", "/nowhere\n",
       "ZOLTMAIL.CFG line 1: Inbound folder "},
      {"bad address in ZOLT.CTL", "ZOLT.CTL", "2:280/1.7", "2:280/x",
       "ZOLT.CTL line 3: address 1 \"2:280/x\" is not an address"},
      {"missing base folder", "ZOLT.CTL", "/base\n", "/nobase\n",
       "ZOLT.CTL line 5: MsgBaseDir folder "},
      {"missing netmail folder", "ZOLT.CTL", "/netmail\n", "/nonetmail\n",
       "ZOLT.CTL line 23: NetmailDir folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that one broken setting cannot cause the next case's error.
    PointFolder point;
    point.dir().Write(c.file, Replace(point.dir().Read(c.file), c.from, c.to));
    const std::string packet = Packet({Echo("LOCAL.CHAT", "", "Hi", "one")});
    point.AddToInbound("0001.pkt", packet);
    const ProgramRun run = Zoltmail({"toss", "-c", point.ControlFile()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(run.err.rfind("zoltmail: " + point.dir().path() + "/" + c.error, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(point.dir().Read("in/0001.pkt"), packet);
    EXPECT_EQ(point.Messages().size(), 0u);
  }
}

TEST(Zoltmail, TossesAndLogs) {
  PointFolder point;
  point.dir().Write("ZOLTMAIL.CFG", point.dir().Read("ZOLTMAIL.CFG") + "Log " +
                                        point.dir().File("zoltmail.log") + "\n");
  point.AddToInbound("0001.pkt", Packet({Echo("LOCAL.CHAT", "", "Hi", "one")}));
  const ProgramRun run = Zoltmail({"toss", "-c", point.ControlFile()});
  EXPECT_EQ(run.code, 0) << run.err;
  // One line for the packet, then the totals, which are equal here because there is one packet.
  EXPECT_EQ(run.out,
            "0001.pkt from 2:280/1: tossed 1, dupes 0, bad 0, netmail 0\n"
            "tossed 1, dupes 0, bad 0, netmail 0\n");
  EXPECT_EQ(point.dir().Read("zoltmail.log"),
            "2026-01-01 12:00:00 toss: 0001.pkt from 2:280/1: tossed 1, dupes 0, bad 0, netmail 0\n"
            "2026-01-01 12:00:00 toss: tossed 1, dupes 0, bad 0, netmail 0\n");
}

TEST(Zoltmail, RunsTheMaintenanceSubcommandsOnAnEmptyPoint) {
  PointFolder point;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"scan", "nothing to send\n"},
      {"pack", "0 messages kept, 0 removed; 0 text blocks before, 0 after\n"},
      {"link", "0 messages, 0 headers with new links\n"},
  };
  for (const auto& [command, out] : cases) {
    const ProgramRun run = Zoltmail({command, "-c", point.ControlFile()});
    EXPECT_EQ(run.code, 0) << command << ": " << run.err;
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(Zoltmail, AnswersWhatItDoesNotUnderstand) {
  const ProgramRun none = Zoltmail({});
  EXPECT_EQ(none.code, 2);
  EXPECT_EQ(none.err, kUsage);
  const ProgramRun unknown = Zoltmail({"toss", "--fast"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_EQ(unknown.err, std::string("zoltmail: --fast: not understood\n") + kUsage);
}

}  // namespace
}  // namespace mail
