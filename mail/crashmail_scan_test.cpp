// A real tosser (Debian's crashmail) plays the boss: it tosses the packet
// the scan left in the outbound into a *.msg area as new echomail and
// forwards it to another node of the area.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mail/scan_fixture.h"
#include "platform/os/spawn.h"
#include "platform/os/testing/peers.h"

namespace mail {
namespace {

using testing::ReadFile;
using testing::ScanPoint;

// The boss is 2:280/1, our point is 2:280/1.7 and 2:280/5 is a second node. LOCAL.CHAT is exported
// to both, so what the point sends has somewhere to be forwarded. DUPEMODE BAD puts duplicates in
// the BAD area, which lets one look at that folder rule out both kinds of refusal.
std::string BossPrefs(const std::string& dir) {
  auto at = [&](const char* name) { return "\"" + dir + "/" + name + "\""; };
  return "SYSOP \"Boss Person\"\n"
         "LOGFILE " +
         at("crashmail.log") +
         "\nLOGLEVEL 6\n"
         "STATSFILE " +
         at("crashmail.stats") +
         "\n"
         "DUPEFILE " +
         at("crashmail.dupes") +
         " 200\nDUPEMODE BAD\n"
         "INBOUND " +
         at("inbound") + "\nOUTBOUND " + at("outbound") +
         "\n"
         "TEMPDIR " +
         at("tmp") + "\nCREATEPKTDIR " + at("tmp") +
         "\n"
         "PACKETDIR " +
         at("outbound") +
         "\nDEFAULTZONE 2\n"
         "AKA 2:280/1\nDOMAIN \"FidoNet\"\n"
         "NODE 2:280/1.7 \"\" \"SECRET\"\n"
         "NODE 2:280/5 \"\" \"\"\n"
         "NETMAIL \"NETMAIL\" 2:280/1 MSG " +
         at("netmail") +
         "\n"
         "AREA \"BAD\" 2:280/1 MSG " +
         at("bad") +
         "\n"
         "AREA \"LOCAL.CHAT\" 2:280/1 MSG " +
         at("chat") +
         "\n"
         "EXPORT 2:280/1.7 2:280/5\n";
}

// The texts of the *.msg files of a folder, one after the other.
std::string MsgTexts(const std::string& folder) {
  // The order of the files is whatever the directory iterator gives, so callers may search the
  // result but not compare it whole. Each file adds at least its line end, so even an empty *.msg
  // makes the result differ from "".
  std::string all;
  if (!std::filesystem::exists(folder)) return all;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".msg") all += ReadFile(entry.path().string()) + "\n";
  }
  return all;
}

TEST(CrashmailScan, TheBossTossesOurPacketAsNewEchomailAndForwardsIt) {
  // A non-zero `missing` is the sign that the program was not found. The test then fails where
  // peers are required and is skipped elsewhere; both macros leave the test at once.
  int missing = 0;
  const std::string crashmail = os::LocateProgram("", "crashmail", &missing);
  if (missing != 0) {
    if (os::testing::PeersRequired()) FAIL() << "crashmail is not installed (ZOLT_REQUIRE_PEERS=1)";
    GTEST_SKIP() << "crashmail is not installed: the tosser interop is not tried";
  }

  ScanPoint point;
  // The escape \x01 takes in any hex digits that follow it. M and R are none, so the literals need
  // no split after it. Each line of the text ends in a bare \r, as packed messages have it.
  const std::string first =
      "\x01MSGID: 2:280/1.7 6a1b0001\rHello there.\r--- ZOLT\r"
      " * Origin: Lantern Point (2:280/1.7)\r";
  const std::string second =
      "\x01MSGID: 2:280/1.7 6a1b0002\r\x01REPLY: 2:280/5 12345678\rYes, cake.\r--- ZOLT\r"
      " * Origin: Lantern Point (2:280/1.7)\r";
  point.Post({.subject = "Hello", .text = first});
  point.Post({.to = "Test User", .subject = "Re: Cake", .text = second});
  // Without a clean scan there is no packet worth tossing, so the test stops here and shows the
  // log.
  ASSERT_EQ(point.Scan(), 0) << point.log().All();

  ftn::testing::TempFolder boss_folder;
  const std::string boss = boss_folder.path();
  for (const char* sub : {"inbound", "outbound", "tmp", "netmail", "bad", "chat"}) {
    std::filesystem::create_directory(boss + "/" + sub);
  }
  // The outbound name is net and node in hex: 0118 is 280 and 0001 is 1, so this is the mail for
  // 2:280/1. It is copied under a .pkt name, the form in which a tosser takes packets from its
  // inbound.
  std::filesystem::copy_file(point.Outbound("01180001.out"), boss + "/inbound/6a1b0001.pkt");
  // The temporary stream is destroyed at the end of this statement, which closes and flushes the
  // file before crashmail reads it.
  std::ofstream(boss + "/crashmail.prefs") << BossPrefs(boss);
  // The quotes keep paths with spaces whole for the shell. Both output streams go to
  // crashmail.out, which the next check prints when the run fails.
  const std::string command = "cd '" + boss + "' && '" + crashmail + "' SETTINGS '" + boss +
                              "/crashmail.prefs' TOSS >crashmail.out 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(boss + "/crashmail.out");
  const std::string log = ReadFile(boss + "/crashmail.log");

  EXPECT_EQ(MsgTexts(boss + "/bad"), "") << log;  // neither bad nor a dupe
  // The spaces are part of what is looked for: the counts are matched as crashmail pads them in
  // its log.
  EXPECT_NE(log.find("Duplicate messages:      0"), std::string::npos) << log;
  EXPECT_NE(log.find("Imported messages:      2"), std::string::npos) << log;
  const std::string tossed = MsgTexts(boss + "/chat");
  for (const std::string& line :
       {std::string("\x01MSGID: 2:280/1.7 6a1b0001\r"),
        std::string("\x01MSGID: 2:280/1.7 6a1b0002\r"),
        std::string("\x01REPLY: 2:280/5 12345678\r"), std::string("Yes, cake.\r"),
        std::string(" * Origin: Lantern Point (2:280/1.7)\r")}) {
    EXPECT_NE(tossed.find(line), std::string::npos) << line << "\n" << log;
  }

  // Forwarded to the area's other node: a packet for 2:280/5 holds both.
  std::string forwarded;
  // The walk goes into subfolders and joins all files, so the check does not depend on how
  // crashmail names or places the packet for 2:280/5.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(boss + "/outbound")) {
    if (entry.is_regular_file()) forwarded += ReadFile(entry.path().string());
  }
  // This pins the AREA line directly before the first MSGID; the check after it only asks that the
  // second message is there too.
  EXPECT_NE(forwarded.find("AREA:LOCAL.CHAT\r\x01MSGID: 2:280/1.7 6a1b0001\r"), std::string::npos)
      << log;
  EXPECT_NE(forwarded.find("\x01MSGID: 2:280/1.7 6a1b0002\r"), std::string::npos) << log;
}

}  // namespace
}  // namespace mail
