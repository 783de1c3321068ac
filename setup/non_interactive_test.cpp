/*
 * Runs the non-interactive set-up on temporary point folders and checks the exit code, the
 * messages and the files it leaves. Tables of cases go through one loop, with a fresh folder for
 * each case. Tests about an existing point first make one, then run the set-up again in the same
 * folder. Where the settings themselves matter, the files are read back with
 * config::LoadConfiguration, so that the writer is checked against the reader's loader.
 */
#include "setup/non_interactive.h"

#include <gtest/gtest.h>

#include <functional>

#include "ftn/config/configuration.h"
#include "ftn/config/configuration_dump.h"
#include "setup/point_setup.h"
#include "setup/test_support.h"

namespace setup {
namespace {

using config::testing::DumpConfiguration;
using testing::BasicArgs;
using testing::Joined;
using testing::ReadText;
using testing::RunNonInteractiveSetup;
using testing::TempDir;

std::string Filled(char letter, std::size_t length) { return std::string(length, letter); }

// What the options of the "limits" case say, as zoltinst's arguments and as
// the configuration the reader is to read back.
std::vector<std::string> LimitArgs() {
  // Each value here has its twin in LimitValues, so the two functions must be changed together.
  std::vector<std::string> args = {"--name", Filled('N', 35), "--editor", "vim -c 'set tw=72'"};
  for (int i = 1; i <= config::kMaxAkas; ++i) {
    args.insert(args.end(), {"--address", "2:280/1." + std::to_string(i)});
  }
  args.insert(args.end(),
              {"--boss", "2:280/1", "--boss-host", "boss.example.org", "--password", "EIGHTCHR"});
  for (int i = 1; i <= config::kMaxOrigins; ++i) {
    args.insert(args.end(), {"--origin", Filled('0' + i, 70)});
  }
  for (int k = 1; k <= config::kMaxAreas; ++k) {
    // The option is name:board:address:origin. Boards run down while k runs up, so taking one for
    // the other shows. Area 13 gets address 13 % 10 + 1 = 4 and origin 3; area 20 gets address 1
    // and origin 0.
    args.insert(
        args.end(),
        {"--area", "AREA." + std::to_string(k) + ":" + std::to_string(config::kMaxAreas + 1 - k) +
                       ":" + std::to_string(k % 10 + 1) + ":" + std::to_string(k % 10)});
  }
  for (int i = 0; i < config::kMaxTextListLines; ++i) {
    // Header and reply are filled up to 80 characters, as the footer is: 10 + 70 and 23 + 57.
    args.insert(args.end(),
                {"--header", "Hello %To " + Filled('h', 70), "--reply",
                 "On %Date, %From wrote: " + Filled('r', 57), "--footer", Filled('f', 80)});
  }
  for (int i = 0; i < config::kMaxIgnores; ++i) {
    // "SUBJECT " has 8 characters, so the ignored subject comes to 70. The texts are in upper case
    // already, so a change to upper case cannot alter them.
    args.insert(args.end(), {"--ignore-from", "SENDER " + std::to_string(i), "--ignore-subject",
                             "SUBJECT " + Filled('S', 62)});
  }
  args.insert(args.end(), {"--quote-initials", "no", "--quote-control-lines", "yes",
                           "--area-statistics", "yes"});
  return args;
}

// Sets the fields that LimitArgs gives through options; fields not set here keep the defaults,
// which the comparison then checks as well.
void LimitValues(config::Configuration& c) {
  config::AppConfig& a = c.Config;
  a.UserName = Filled('N', 35);
  a.EditorProgram = "vim -c 'set tw=72'";
  // Akas counts from 0 and the addresses from 1, so slot 0 holds 2:280/1.1. OriginLines and
  // AreaTable are filled from slot 1 on.
  for (int i = 0; i < config::kMaxAkas; ++i) a.Akas[i] = "2:280/1." + std::to_string(i + 1);
  for (int i = 1; i <= config::kMaxOrigins; ++i) c.OriginLines[i] = Filled('0' + i, 70);
  for (int k = 1; k <= config::kMaxAreas; ++k) {
    c.AreaTable[k].Name = "AREA." + std::to_string(k);
    c.AreaTable[k].Board = static_cast<uint8_t>(config::kMaxAreas + 1 - k);
    c.AreaTable[k].AkaIndex = static_cast<uint8_t>(k % 10 + 1);
    c.AreaTable[k].OriginIndex = static_cast<uint8_t>(k % 10);
  }
  c.AreaCount = config::kMaxAreas;
  for (int i = 0; i < config::kMaxTextListLines; ++i) {
    a.HeaderLines[i] = "Hello %To " + Filled('h', 70);
    a.ReplyLines[i] = "On %Date, %From wrote: " + Filled('r', 57);
    a.FooterLines[i] = Filled('f', 80);
  }
  a.HeaderLineCount = a.ReplyCount = a.FooterCount = config::kMaxTextListLines;
  for (int i = 0; i < config::kMaxIgnores; ++i) {
    a.IgnoreFrom[i] = "SENDER " + std::to_string(i);
    a.IgnoreSubject[i] = "SUBJECT " + Filled('S', 62);
  }
  a.QuoteInitials = false;
  a.QuoteControlLines = true;
  a.AreaStatistics = true;
}

// Each case builds the expected configuration from the defaults plus its own changes and compares
// it with the one loaded from disk. A setting that no option named must therefore come back as the
// default, or in the last case as the first run left it.
TEST(NonInteractive, TheReadersLoaderReadsBackWhatTheOptionsSay) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // a first run, when the point is to exist already
    std::vector<std::string> args;
    std::function<void(config::Configuration&)> expected;  // changes to the defaults
  };
  const Case cases[] = {
      {"every list at its limit, every value at its length", {}, LimitArgs(), LimitValues},
      {"values cut where the reader cuts them",
       {},
       Joined(BasicArgs(),
              {"--name", Filled('n', 40), "--origin", Filled('o', 75), "--header", Filled('h', 90),
               "--ignore-from", "Bulk mailer", "--area", Filled('T', 75) + ":3"}),
       [](config::Configuration& c) {
         // 40 characters are given and 35 kept; in the same way the origin goes from 75 to 70 and
         // the header from 90 to 80.
         c.Config.UserName = Filled('n', 35);
         c.Config.Akas[0] = "2:280/1.7";
         c.OriginLines[1] = Filled('o', 70);
         c.Config.HeaderLines[0] = Filled('h', 80);
         c.Config.HeaderLineCount = 1;
         // Given as "Bulk mailer": the sender to ignore is held in upper case.
         c.Config.IgnoreFrom[0] = "BULK MAILER";
         // The fields stand in the order name, origin, board, address, unlike the option's. Just
         // the name and board 3 are given here, so origin and address become 1.
         c.AreaTable[1] = {config::Text70(Filled('T', 70)), 1, 3, 1};
         c.AreaCount = 1;
       }},
      {"AKA and origin 1 when an area leaves them out; addresses written in full",
       {},
       {"--name", "Elin Vasko", "--address", " 2 : 280/1.7 ", "--boss", "2:280/1", "--boss-host",
        "boss", "--area", "LOCAL.CHAT:5", "--origin", "Lamplight"},
       [](config::Configuration& c) {
         c.Config.UserName = "Elin Vasko";
         c.Config.Akas[0] = "2:280/1.7";
         c.OriginLines[1] = "Lamplight";
         c.AreaTable[1] = {"LOCAL.CHAT", 1, 5, 1};
         c.AreaCount = 1;
       }},
      {"an existing point: the options change what they name and keep the rest",
       {"--name",   "Elin Vasko",  "--address",        "2:280/1.7", "--address", "2:283/7.21",
        "--boss",   "2:280/1",     "--boss-host",      "boss",      "--area",    "LOCAL.CHAT:5:2:1",
        "--area",   "INTL.CAFE:7", "--origin",         "First",     "--origin",  "Second",
        "--footer", "Elin",        "--quote-initials", "no"},
       {"--area", "LOCAL.CHAT:6", "--area", "NEW.AREA:8:1:2", "--name", "Elin V."},
       [](config::Configuration& c) {
         c.Config.UserName = "Elin V.";
         c.Config.Akas[0] = "2:280/1.7";
         c.Config.Akas[1] = "2:283/7.21";
         c.OriginLines[1] = "First";
         c.OriginLines[2] = "Second";
         // The second run names just board 6, so address 2 and origin 1 stay from the first run's
         // LOCAL.CHAT:5:2:1.
         c.AreaTable[1] = {"LOCAL.CHAT", 1, 6, 2};
         c.AreaTable[2] = {"INTL.CAFE", 1, 7, 1};
         c.AreaTable[3] = {"NEW.AREA", 2, 8, 1};
         c.AreaCount = 3;
         c.Config.FooterLines[0] = "Elin";
         c.Config.FooterCount = 1;
         c.Config.QuoteInitials = false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory per case keeps the files of one case from being read as the existing point of
    // the next.
    TempDir dir;
    const std::string folder = dir.File("point");
    if (!c.before.empty()) {
      testing::Run first = RunNonInteractiveSetup(folder, c.before);
      ASSERT_EQ(first.code, 0) << first.err;
    }
    testing::Run run = RunNonInteractiveSetup(folder, c.args);
    ASSERT_EQ(run.code, 0) << run.err;
    config::Configuration read_back;
    base::Status loaded = config::LoadConfiguration(folder, read_back, nullptr);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    PointSetup expected = DefaultPointSetup(folder, "nano");
    c.expected(expected.control);
    // Comparing dumps instead of the structures lets a failure print the settings that differ.
    EXPECT_EQ(DumpConfiguration(read_back), DumpConfiguration(expected.control));
  }
}

// The second run changes one board, which alters ZOLT.CTL but neither ZOLTMAIL.CFG nor binkd.conf,
// so a kept copy and the lack of one are both checked.
TEST(NonInteractive, AnExistingFileIsKeptAsBakAndTheChangesAreShown) {
  TempDir dir;
  const std::string folder = dir.File("point");
  ASSERT_EQ(RunNonInteractiveSetup(folder, Joined(BasicArgs(), {"--area", "LOCAL.CHAT:5"})).code,
            0);
  // Read before the second run, which replaces the file, so that the .bak can be compared with the
  // true old text.
  const std::string old_control = ReadText(folder + "/ZOLT.CTL");
  const std::string old_mail = ReadText(folder + "/ZOLTMAIL.CFG");
  testing::Run run = RunNonInteractiveSetup(folder, {"--area", "LOCAL.CHAT:6"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadText(folder + "/ZOLT.CTL.bak"), old_control);
  EXPECT_FALSE(std::filesystem::exists(folder + "/ZOLTMAIL.CFG.bak")) << "it did not change";
  EXPECT_EQ(ReadText(folder + "/ZOLTMAIL.CFG"), old_mail);
  // The report puts two blanks before each change, then comes the "+ " or "- " mark; the blanks
  // after it belong to the line of ZOLT.CTL. The line that comes is listed before the one that
  // goes.
  EXPECT_EQ(run.out, folder + "/ZOLT.CTL: changed, the old one kept as ZOLT.CTL.bak\n" +
                         "  +   6 1 1 LOCAL.CHAT\n  -   5 1 1 LOCAL.CHAT\n" + folder +
                         "/ZOLTMAIL.CFG: unchanged\n" + folder + "/binkd.conf: unchanged\n");
}

// Checks that a refusal comes before the first write: the point folder does not exist when the run
// starts and must not exist after it.
TEST(NonInteractive, RefusedSettingsWriteNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  // Each case breaks one rule, and the lengths go just past the limit: 9 password characters
  // against 8, and a folder of 1 + 70 = 71 against 70.
  const Case cases[] = {
      {"a node as the point's address",
       Joined(BasicArgs(), {"--address", "2:280/1.7", "--address", "2:280/1"}),
       "zoltinst: --address \"2:280/1\" is a node; a point's address ends in .point\n"},
      {"a part out of range", Joined(BasicArgs(), {"--address", "2:280/99999.1"}),
       "zoltinst: --address \"2:280/99999.1\": Invalid node-address (in \"99999\")\n"},
      {"a point as the boss", Joined(BasicArgs(), {"--boss", "2:280/1.2"}),
       "zoltinst: --boss \"2:280/1.2\" is a point; the boss is a node\n"},
      {"two areas on one board",
       Joined(BasicArgs(), {"--area", "LOCAL.CHAT:5", "--area", "INTL.CAFE:5"}),
       "zoltinst: area INTL.CAFE: board 5 is used by LOCAL.CHAT already\n"},
      {"an AKA the point lacks", Joined(BasicArgs(), {"--area", "LOCAL.CHAT:5:2"}),
       "zoltinst: area LOCAL.CHAT: address 2 is not one of the point's 1\n"},
      {"a password longer than a packet holds", Joined(BasicArgs(), {"--password", "NINECHARS"}),
       "zoltinst: the password has 9 characters; at most 8 fit in a packet\n"},
      {"an origin ZOLT.CTL would read as a comment", Joined(BasicArgs(), {"--origin", "#1 point"}),
       "zoltinst: ZOLT.CTL cannot hold the origin line \"#1 point\": a line that begins with # "
       "or ; is a comment\n"},
      {"a bad board that is no area's",
       Joined(BasicArgs(), {"--area", "LOCAL.CHAT:5", "--bad-board", "6"}),
       "zoltinst: the bad board 6 is no area's board\n"},
      {"no name",
       {"--address", "2:280/1.7", "--boss", "2:280/1", "--boss-host", "h"},
       "zoltinst: the user name is empty\n"},
      {"a base folder longer than its line", Joined(BasicArgs(), {"--base", "/" + Filled('b', 70)}),
       "zoltinst: the folder "
       "/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb "
       "is longer than the 70 characters ZOLT.CTL holds\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string folder = dir.File("point");
    testing::Run run = RunNonInteractiveSetup(folder, c.args);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "nothing is made";
  }
}

// The point is made whole first and then one of its files is overwritten, so the refusal can come
// from that file alone.
TEST(NonInteractive, AFileTheProgramsRefuseIsReportedAndLeftAlone) {
  struct Case {
    const char* name;
    const char* file;
    std::string text;
    std::string message;
  };
  // In the first text the area row "0 1 1 BAD" is the 15th line, which is the number the message
  // must name.
  const Case cases[] = {
      {"ZOLT.CTL, refused by the reader's loader", "ZOLT.CTL",
       "Elin\r\nAddresses\r\n2:280/1.7\r\n.\r\n/p/msgbase\r\nvi\r\n/p\r\n"
       "t\r\ns\r\np\r\nl\r\nOrigins\r\n.\r\nAreas\r\n  0 1 1 BAD\r\n.\r\n",
       "zoltinst: Error in ZOLT.CTL line 15: board 0 outside 1..200\n"
       "zoltinst: correct ZOLT.CTL, or move it away to start from the defaults\n"},
      {"ZOLTMAIL.CFG, refused by zoltmail's parser", "ZOLTMAIL.CFG", "Boss 2:280/1.5\n",
       "/ZOLTMAIL.CFG line 1: Boss 2:280/1.5 is a point; the boss is a node\n"
       "zoltinst: correct ZOLTMAIL.CFG, or move it away to start from the defaults\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string folder = dir.File("point");
    ASSERT_EQ(RunNonInteractiveSetup(folder, BasicArgs()).code, 0);
    testing::WriteText(folder + "/" + c.file, c.text);
    const std::string control = ReadText(folder + "/ZOLT.CTL");
    const std::string mail = ReadText(folder + "/ZOLTMAIL.CFG");
    testing::Run run = RunNonInteractiveSetup(folder, {"--name", "Other"});
    EXPECT_EQ(run.code, 1);
    // Searched for instead of compared, because the ZOLTMAIL.CFG message has the temporary
    // folder's path in front.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(folder + "/ZOLT.CTL"), control);
    EXPECT_EQ(ReadText(folder + "/ZOLTMAIL.CFG"), mail);
    EXPECT_FALSE(std::filesystem::exists(folder + "/ZOLT.CTL.bak"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/ZOLTMAIL.CFG.bak"));
  }
}

TEST(NonInteractive, MakesTheFoldersAndAnEmptyBaseAndKeepsABaseThatIsThere) {
  TempDir dir;
  const std::string folder = dir.File("point");
  ASSERT_EQ(RunNonInteractiveSetup(folder, BasicArgs()).code, 0);
  for (const char* sub : {"msgbase", "netmail", "inbound", "unsecure", "outbound"}) {
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/" + sub)) << sub;
  }
  EXPECT_EQ(std::filesystem::file_size(folder + "/msgbase/MSGINFO.BBS"), 406u);
  // A made-up text marks the file, so a second run that made the base anew would be noticed.
  testing::WriteText(folder + "/msgbase/MSGHDR.BBS", "a header");
  ASSERT_EQ(RunNonInteractiveSetup(folder, {"--name", "Other"}).code, 0);
  EXPECT_EQ(ReadText(folder + "/msgbase/MSGHDR.BBS"), "a header");
}

TEST(NonInteractive, ZoltmailsOwnSettingsAreReadBackAndKept) {
  TempDir dir;
  const std::string folder = dir.File("point");
  ASSERT_EQ(RunNonInteractiveSetup(folder, Joined(BasicArgs(), {"--area", "LOCAL.CHAT:5"})).code,
            0);
  // Settings that the second run does not name, so they can reach the new files only by being read
  // from this one.
  const std::string own = "Inbound " + folder + "/inbound\nOutbound " + folder +
                          "/outbound\nBoss 2:280/1\nPassword OTHER\nBadBoard 5\nDupeRing 500\n"
                          "Unpack unzip -joqq %a -d %d\n";
  testing::WriteText(folder + "/ZOLTMAIL.CFG", own);
  testing::Run run = RunNonInteractiveSetup(folder, {"--name", "Elin V."});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string mail = ReadText(folder + "/ZOLTMAIL.CFG");
  for (const char* line :
       {"Password OTHER\n", "BadBoard 5\n", "DupeRing 500\n", "Unpack unzip -joqq %a -d %d\n"}) {
    EXPECT_NE(mail.find(line), std::string::npos) << line << "\n" << mail;
  }
  // The settings are the same, yet the file changes: WriteMailFile starts with a "#" line that
  // this text lacks, and so the old one is kept.
  EXPECT_EQ(ReadText(folder + "/ZOLTMAIL.CFG.bak"), own);
  // The blank before and the newline after make the password match as the last word of a line.
  EXPECT_NE(ReadText(folder + "/binkd.conf").find(" OTHER\n"), std::string::npos)
      << "binkd's session password follows";
}

TEST(NonInteractive, AFileThatCannotBeReadIsNotReplaced) {
  TempDir dir;
  const std::string folder = dir.File("point");
  ASSERT_EQ(RunNonInteractiveSetup(folder, BasicArgs()).code, 0);
  const std::string control = ReadText(folder + "/ZOLT.CTL");
  std::filesystem::remove(folder + "/binkd.conf");
  std::filesystem::create_directory(folder + "/binkd.conf");  // read fails, as on a bad disk
  // The new name would change ZOLT.CTL, so an untouched ZOLT.CTL shows that the unreadable file
  // stopped the run before writing began.
  testing::Run run = RunNonInteractiveSetup(folder, {"--name", "Other", "--boss-host", "boss"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find(folder + "/binkd.conf"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(folder + "/ZOLT.CTL"), control) << "nothing is written";
  EXPECT_FALSE(std::filesystem::exists(folder + "/ZOLT.CTL.bak"));
}

// Relative folders are taken from the point folder and not from the folder the test runs in; the
// made-up names make a stray folder there easy to tell.
TEST(NonInteractive, RelativeFoldersOfAHandMadePointAreThePointFolders) {
  TempDir dir;
  const std::string folder = dir.File("point");
  std::filesystem::create_directories(folder);
  testing::WriteText(
      folder + "/ZOLT.CTL",
      "Elin\r\nAddresses\r\n2:280/1.7\r\n.\r\nzoltinst-test-base\r\nvi\r\n.\r\n"
      "./toss\r\n./scan\r\n./pack\r\n./link\r\nOrigins\r\n.\r\nAreas\r\n.\r\n"
      "Ignore from\r\n.\r\nIgnore subject\r\n.\r\nzoltinst-test-netmail\r\n.\r\n.\r\n"
      ".\r\nN\r\nN\r\nN\r\n0\r\n");
  // The inbound and outbound folders are relative too, and binkd.conf is expected to hold them
  // with the point folder in front.
  testing::Run run = RunNonInteractiveSetup(
      folder, {"--boss", "2:280/1", "--boss-host", "boss", "--inbound", "in", "--outbound", "out"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(folder + "/zoltinst-test-base/MSGINFO.BBS"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/zoltinst-test-netmail"));
  EXPECT_FALSE(std::filesystem::exists("zoltinst-test-base")) << "not in the current folder";
  EXPECT_FALSE(std::filesystem::exists("zoltinst-test-netmail"));
  const std::string binkd = ReadText(folder + "/binkd.conf");
  EXPECT_NE(binkd.find("\ninbound " + folder + "/in\n"), std::string::npos) << binkd;
  EXPECT_NE(binkd.find("domain fidonet " + folder + "/out 2\n"), std::string::npos) << binkd;
  config::Configuration read_back;
  ASSERT_TRUE(config::LoadConfiguration(folder, read_back, nullptr).ok());
  EXPECT_EQ(read_back.Config.MsgBaseDir, "zoltinst-test-base") << "kept as the user wrote it";
  EXPECT_EQ(read_back.Config.TossCommand, "./toss");

  // zoltmail's relative folders are the point's too, when they are read back.
  testing::WriteText(folder + "/ZOLTMAIL.CFG", "Inbound in\nOutbound out\nBoss 2:280/1\n");
  // Without options, everything must come from the files, the relative inbound folder included.
  testing::Run again = RunNonInteractiveSetup(folder, {});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_NE(ReadText(folder + "/binkd.conf").find("\ninbound " + folder + "/in\n"),
            std::string::npos);
}

}  // namespace
}  // namespace setup
