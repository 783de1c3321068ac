/*
 * Tests the binkd.conf writer against an exact text, against values it must refuse and by reading
 * the result back. WriteMailFile is compared with an exact text as well. The last test runs the
 * whole setup and lets an installed binkd parse the file it wrote, which shows that the expected
 * text is also valid for the program it is meant for.
 */
#include "setup/binkd_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/os/spawn.h"
#include "setup/mail_file_writer.h"
#include "setup/test_support.h"
#include "platform/os/testing/peers.h"

namespace setup {
namespace {

// The values are chosen to be telling: double quotes in the user name, which the writer must
// replace, and a second address in another zone, which must not change the zone of the domain
// line.
PointSetup SmallPoint(const std::string& folder) {
  PointSetup point = DefaultPointSetup(folder, "nano");
  point.control.Config.UserName = "Elin \"the\" Vasko";
  point.control.Config.Akas[0] = "2:280/1.7";
  point.control.Config.Akas[1] = "21:1/100.7";
  point.mail.boss = "2:280/1";
  point.mail.password = "SECRET";
  point.boss_host = "boss.example.org";
  point.boss_port = 24555;
  return point;
}

TEST(WriteBinkdConfig, ThePointsLinesWithWholePaths) {
  base::Result<std::string> text = WriteBinkdConfig(SmallPoint("/home/elin/point"));
  ASSERT_TRUE(text.ok()) << text.status().message();
  // The whole text is compared, so a change to any line, its wording or its place has to be
  // repeated here.
  EXPECT_EQ(*text,
            "# binkd.conf of the point, written by zoltinst. Start it with\n"
            "#   binkd -p -P 2:280/1 /home/elin/point/binkd.conf\n"
            "# to poll the boss once and exit, or with -c as a service that only calls out.\n"
            "domain fidonet /home/elin/point/outbound 2\n"
            "address 2:280/1.7@fidonet 21:1/100.7@fidonet\n"
            "sysname \"Elin 'the' Vasko's point\"\n"
            "sysop \"Elin 'the' Vasko\"\n"
            "location \"-\"\n"
            "nodeinfo 115200,TCP,BINKP\n"
            "inbound /home/elin/point/inbound\n"
            "inbound-nonsecure /home/elin/point/unsecure\n"
            "log /home/elin/point/binkd.log\n"
            "loglevel 4\n"
            "conlog 0\n"
            "try 3\n"
            "bindaddr 127.0.0.1\n"
            "node 2:280/1@fidonet boss.example.org:24555 SECRET\n"
            "exec \"sh -c 'cd /home/elin/point && zoltmail toss'\" *.pkt *.PKT *.su? *.mo? *.tu? "
            "*.we? *.th? *.fr? *.sa? *.SU? *.MO? *.TU? *.WE? *.TH? *.FR? *.SA?\n");
}

TEST(WriteBinkdConfig, RefusesWhatItsLinesCannotHold) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the point they are given.
    void (*change)(PointSetup&);
    const char* message;
  };
  // Each case spoils one value of a point that is otherwise accepted. With a blank in the folder,
  // the inbound and outbound below it hold the blank too; the message names the folder itself
  // because it is checked first.
  const Case cases[] = {
      {"a blank in the folder", [](PointSetup& p) { p.folder = "/home/elin/my point"; },
       "binkd.conf cannot name the folder \"/home/elin/my point\": it holds a blank or a quote"},
      {"a quote in the inbound", [](PointSetup& p) { p.mail.inbound = "/in'x"; },
       "binkd.conf cannot name the folder \"/in'x\": it holds a blank or a quote"},
      {"no host", [](PointSetup& p) { p.boss_host.clear(); },
       "the boss's host \"\" is not a host name"},
      {"a blank in the password", [](PointSetup& p) { p.mail.password = "TWO WORD"; },
       "binkd.conf cannot hold a password with blanks or quotes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that no change carries over to the next.
    PointSetup point = SmallPoint("/home/elin/point");
    c.change(point);
    base::Result<std::string> text = WriteBinkdConfig(point);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.status().message(), c.message);
  }
}

TEST(ReadBinkdLink, GivesBackTheBossAndTheFolders) {
  PointSetup point = SmallPoint("/p");
  point.mail.password.clear();  // written as "-"
  base::Result<std::string> text = WriteBinkdConfig(point);
  ASSERT_TRUE(text.ok());
  std::optional<BinkdLink> link = ReadBinkdLink(*text);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->boss, "2:280/1");
  EXPECT_EQ(link->host, "boss.example.org");
  EXPECT_EQ(link->port, 24555);
  EXPECT_EQ(link->password, "");
  EXPECT_EQ(link->inbound, "/p/inbound");
  EXPECT_EQ(link->outbound, "/p/outbound");
  // An inbound line alone is not enough: without a node line there is no boss to give back.
  EXPECT_FALSE(ReadBinkdLink("# no node line\ninbound /x\n").has_value());
}

// Compares the text twice, first with every setting filled in. After that the password and the
// unpack command are empty and the bad board is 0, and their lines must be missing altogether
// instead of standing there without a value.
TEST(WriteMailFile, KeyedAsZoltmailReadsThem) {
  MailFile mail;
  mail.inbound = "/p/inbound";
  mail.outbound = "/p/outbound";
  mail.boss = "2:280/1";
  mail.password = "SECRET";
  mail.bad_board = 200;
  mail.dupe_ring = 500;
  mail.log = "/p/zoltmail.log";
  mail.unpack = "unzip -o -qq %a -d %d";
  EXPECT_EQ(WriteMailFile(mail),
            "# ZOLTMAIL.CFG: the settings of zoltmail, one \"Key value\" per line.\n"
            "Inbound /p/inbound\nOutbound /p/outbound\nBoss 2:280/1\nPassword SECRET\n"
            "BadBoard 200\nDupeRing 500\nLog /p/zoltmail.log\nUnpack unzip -o -qq %a -d %d\n");
  mail.password.clear();
  mail.bad_board = 0;
  mail.unpack.clear();
  EXPECT_EQ(WriteMailFile(mail),
            "# ZOLTMAIL.CFG: the settings of zoltmail, one \"Key value\" per line.\n"
            "Inbound /p/inbound\nOutbound /p/outbound\nBoss 2:280/1\nDupeRing 500\n"
            "Log /p/zoltmail.log\n");
}

// Runs a shell command and returns what it printed on standard output. `status` is the raw result
// of pclose, 0 when the command exited with 0, or -1 when the pipe could not be opened.
std::string Output(const std::string& command, int& status) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  status = ::pclose(pipe);
  return out;
}

// binkd parses the file and prints what it understood (-d), started from
// another folder than the point's.
TEST(WriteBinkdConfig, DebiansBinkdAcceptsTheFile) {
  // Debian puts it in /usr/sbin, which a user's PATH may lack.
  std::string program = "/usr/sbin/binkd";
  // Looks in the fixed place first and searches by name only if nothing is there. When both fail
  // the test is skipped, unless the run demands the peer programs: then it fails, so that a
  // missing binkd cannot go unnoticed.
  if (!std::filesystem::exists(program)) {
    int error = 0;
    program = os::LocateProgram("", "binkd", &error);
    if (error != os::kDosOk) {
      if (os::testing::PeersRequired()) FAIL() << "binkd is not installed (ZOLT_REQUIRE_PEERS=1)";
      GTEST_SKIP() << "binkd is not installed (scripts/bootstrap installs it)";
    }
  }
  testing::TempDir dir;
  const std::string folder = dir.File("point");
  // The file comes from a complete setup run, not from SmallPoint, so this also covers the way
  // from the arguments to binkd.conf. Without a successful run there would be no file to dump,
  // hence the ASSERT.
  testing::Run run = testing::RunNonInteractiveSetup(folder, testing::BasicArgs());
  ASSERT_EQ(run.code, 0) << run.err;
  int status = 0;
  // Starting in / would bring out any path that depends on the current folder. Error output is
  // joined to the dump, so that a failing check shows what binkd complained about.
  const std::string dump =
      Output("cd / && " + program + " -d " + folder + "/binkd.conf 2>&1", status);
  EXPECT_EQ(status, 0) << dump;
  // The runs of blanks belong to binkd's own layout of the dump, not to the line in the file. Only
  // pieces are searched for, as the dump holds other settings too.
  EXPECT_NE(dump.find("2:280/1@fidonet      127.0.0.1:24555 SECRET"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"sh -c 'cd " + folder + " && zoltmail toss'\" on \"*.pkt\""),
            std::string::npos)
      << dump;
  // Folder and zone come from the domain line, so this shows that binkd reads its outbound and
  // zone as they were meant.
  EXPECT_NE(dump.find("fidonet " + folder + "/outbound 2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"" + folder + "/inbound\""), std::string::npos) << dump;
}

}  // namespace
}  // namespace setup
