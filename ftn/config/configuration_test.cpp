/*
 * Feeds ParseConfiguration with texts built in memory and LoadConfiguration with files in a
 * temporary directory, then checks fields, status codes and messages. Many cases take the valid
 * text that Ctl assembles, replace one section and pass it to Load, which parses into a fresh
 * Configuration and records what the hook receives. The format goes by position, so a section that
 * took one line too many or too few would shift the values after it; some cases check a later
 * field for that reason. The line numbers in the expected messages depend on the layout of Ctl.
 */
#include "ftn/config/configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ftn/common/reporter.h"
#include "platform/base/text.h"

namespace config {
namespace {

// A valid ZOLT.CTL in its sections, so that a case can change one of them.
struct Ctl {
  std::string user = "Joe Point\n";
  // A list opens with a heading line whose wording is free, and runs until a line that holds a
  // lone dot.
  std::string akas = "AKA list\n2:280/1.3\n.\n";
  std::string base = "/fido/base/\n";
  // Six values by position: editor, tools directory, then the toss, scan, pack and link commands.
  std::string programs = "vi\n/fido/tools\ntoss\nscan\npack\nlink\n";
  std::string origins = "Origins\nA first origin\n.\n";
  // The board is right-aligned in three columns; the AKA index and the origin index follow, each
  // ended by a blank, and the rest of the line is the name.
  std::string areas = "Areas\n  5 1 0 LOCAL.CHAT Local chat area\n.\n";
  std::string ignores = "Ignore from\n.\nIgnore subject\n.\n";
  std::string netmail = "/fido/netmail\n";
  // The header, reply and footer lists in their short form: the dot stands where the heading would
  // be and is the whole list.
  std::string texts = ".\n.\n.\n";
  // In file order: QuoteInitials, QuoteControlLines, AreaStatistics.
  std::string options = "Y\nN\nY\n";
  // The wording does not matter, but the line must be there and must not be a comment.
  std::string reserved = "reserved\n";

  std::string Text() const {
    return user + akas + base + programs + origins + areas + ignores + netmail + texts + options +
           reserved;
  }
};

// Reads `text` into a fresh configuration, recording the opened directory.
struct Loaded {
  // On the heap because the area table alone has 201 records; returning a Loaded then moves a
  // pointer and not the tables.
  std::unique_ptr<Configuration> config = std::make_unique<Configuration>();
  std::vector<std::string> opened;
  base::Status status;
};

// The hook refers to the local result, which works because it runs while ParseConfiguration does
// and is not used afterwards. The order of the recorded directories is the order of the calls.
Loaded Load(const std::string& text) {
  Loaded loaded;
  loaded.status = ParseConfiguration(text, *loaded.config,
                                     [&](const std::string& dir) { loaded.opened.push_back(dir); });
  return loaded;
}

// The commented sample that the package installs reads as it says.
TEST(Configuration, TheSampleReadsLineForLine) {
  // Binary mode hands the bytes over unchanged, so the line ends reach the parser as they are
  // stored.
  std::ifstream in(std::string(ZOLT_SOURCE_DIR) + "/doc/ZOLT.CTL.sample", std::ios::binary);
  // Stops here if the sample cannot be opened; otherwise the empty text would be reported as a
  // damaged configuration.
  ASSERT_TRUE(in.good());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Loaded loaded = Load(text);
  ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
  const Configuration& s = *loaded.config;
  const AppConfig& c = s.Config;
  EXPECT_EQ(c.UserName.str(), "Jane Point");
  EXPECT_EQ(c.Akas[0].str(), "2:280/1.7");
  EXPECT_EQ(loaded.opened, std::vector<std::string>{"/home/jane/fido/msgbase"});
  EXPECT_EQ(c.LinkCommand.str(), "./link.sh");
  EXPECT_EQ(s.AreaCount, 2);
  EXPECT_EQ(s.AreaTable[2].Board, 2);
  EXPECT_EQ(c.NetmailDir.str(), "/home/jane/fido/netmail");
  EXPECT_EQ(c.HeaderLineCount, 0);
  EXPECT_EQ(c.ReplyLines[0].str(), "Hello %FirstTo, on %Date %Time %From wrote:");
  EXPECT_EQ(c.FooterCount, 1);
  EXPECT_TRUE(c.QuoteInitials);
  EXPECT_FALSE(c.AreaStatistics);
}

// One text with comments before, between and inside the sections, both forms of an empty list,
// blank values and text after the reserved line. A comment taken for a value, or a blank line
// skipped, would shift the fields checked below.
TEST(Configuration, EveryLineWithCommentsAndCrLf) {
  const std::string text =
      "# written by the installer\r\n"
      "Joe Point\r\n"
      "; comment between value lines\r\n"
      "Addresses\r\n"
      "2:280/1.3\r\n"
      "# comment inside a list\r\n"
      "2:280/1\r\n"
      ".\r\n"
      "C:\\FIDO\\BASE\\\r\n"
      "\r\n"  // empty editor program
      "C:\\\r\n"
      "toss.exe -a\r\n"
      "scan.exe\r\n"
      "pack.exe\r\n"
      "link.exe\r\n"
      "Origins\r\n"
      "First origin\r\n"
      ";\r\n"
      "Second origin\r\n"
      ".\r\n"
      "Areas\r\n"
      "  5 1 2 LOCAL.CHAT Local chat area\r\n"
      "# an area that is switched off\r\n"
      "017 2 0 FIDO.TEST\r\n"
      "200 10 9 LAST.AREA\r\n"
      ".\r\n"
      "Ignore from\r\n"
      "Spam King\r\n"
      ".\r\n"
      "Ignore subject\r\n"
      "buy now\r\n"
      "\x84rger\r\n"
      ".\r\n"
      "/var/spool/netmail/\r\n"
      "Header\r\n"
      "Hello @To!\r\n"
      "\r\n"
      "; not a line of the header\r\n"
      "Third line\r\n"
      ".\r\n"
      ".\r\n"  // reply list, short form
      "Footer\r\n"
      ".\r\n"  // footer list, long form, empty
      "yes\r\n"
      "N\r\n"
      "\r\n"
      "reserved\r\n"
      "anything after the reserved line is not read\r\n";
  Loaded loaded = Load(text);
  ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
  const Configuration& s = *loaded.config;
  const AppConfig& c = s.Config;
  EXPECT_EQ(c.UserName.str(), "Joe Point");
  EXPECT_EQ(c.Akas[0].str(), "2:280/1.3");
  EXPECT_EQ(c.Akas[1].str(), "2:280/1");
  // The comment between the two addresses took no slot, and the closing dot is not stored.
  EXPECT_EQ(c.Akas[2].str(), "");
  EXPECT_EQ(c.MsgBaseDir.str(), "C:\\FIDO\\BASE");
  // The hook gets the directory without its trailing separator, the same form that is stored, and
  // is called once.
  EXPECT_EQ(loaded.opened, std::vector<std::string>{"C:\\FIDO\\BASE"});
  // A blank line is a value, not filler: it leaves the editor empty, and the next line is still
  // the tools directory.
  EXPECT_EQ(c.EditorProgram.str(), "");
  EXPECT_EQ(c.ToolsDir.str(), "C:");
  EXPECT_EQ(c.TossCommand.str(), "toss.exe -a");
  EXPECT_EQ(c.ScanCommand.str(), "scan.exe");
  EXPECT_EQ(c.PackCommand.str(), "pack.exe");
  EXPECT_EQ(c.LinkCommand.str(), "link.exe");
  // Origins are stored from index 1, so that an area's origin index can be used as the subscript
  // directly.
  EXPECT_EQ(s.OriginLines[0], "");
  EXPECT_EQ(s.OriginLines[1], "First origin");
  EXPECT_EQ(s.OriginLines[2], "Second origin");
  EXPECT_EQ(s.OriginLines[3], "");

  ASSERT_EQ(s.AreaCount, 3);
  EXPECT_EQ(s.AreaTable[1].Board, 5);
  EXPECT_EQ(s.AreaTable[1].AkaIndex, 1);
  EXPECT_EQ(s.AreaTable[1].OriginIndex, 2);
  EXPECT_EQ(s.AreaTable[1].Name.str(), "LOCAL.CHAT Local chat area");
  // "017" is read as decimal; read as octal it would give 15.
  EXPECT_EQ(s.AreaTable[2].Board, 17);
  EXPECT_EQ(s.AreaTable[2].AkaIndex, 2);
  EXPECT_EQ(s.AreaTable[2].OriginIndex, 0);
  EXPECT_EQ(s.AreaTable[2].Name.str(), "FIDO.TEST");
  EXPECT_EQ(s.AreaTable[3].Board, 200);
  EXPECT_EQ(s.AreaTable[3].AkaIndex, 10);
  EXPECT_EQ(s.AreaTable[3].OriginIndex, 9);

  EXPECT_EQ(c.IgnoreFrom[0].str(), "SPAM KING");
  EXPECT_EQ(c.IgnoreFrom[1].str(), "");
  EXPECT_EQ(c.IgnoreSubject[0].str(), "BUY NOW");
  // Ignore entries are stored in upper case, but only the ASCII letters change here: the byte 0x84
  // stays as it was.
  EXPECT_EQ(c.IgnoreSubject[1].str(), "\x84RGER");
  EXPECT_EQ(c.NetmailDir.str(), "/var/spool/netmail");
  // The blank line counts as a header line and the comment does not, which makes three.
  EXPECT_EQ(c.HeaderLineCount, 3);
  EXPECT_EQ(c.HeaderLines[0].str(), "Hello @To!");
  EXPECT_EQ(c.HeaderLines[1].str(), "");
  EXPECT_EQ(c.HeaderLines[2].str(), "Third line");
  EXPECT_EQ(c.ReplyCount, 0);
  // A heading followed directly by the dot gives the same count of 0 as the lone dot of the reply
  // list.
  EXPECT_EQ(c.FooterCount, 0);
  // The three option lines are "yes", "N" and a blank one; the blank line counts as no.
  EXPECT_TRUE(c.QuoteInitials);
  EXPECT_FALSE(c.QuoteControlLines);
  EXPECT_FALSE(c.AreaStatistics);
  EXPECT_FALSE(c.ShowHidden);
}

// Puts old values where the default text supplies none, such as origin 5 and area slot 2. They
// must be gone afterwards, so a Configuration can be used for a second read without being cleared
// first.
TEST(Configuration, ReadingStartsFromAnEmptyConfiguration) {
  Loaded loaded;
  Configuration& s = *loaded.config;
  s.Config.IgnoreFrom[3] = std::string_view("OLD");
  s.Config.AreaStatistics = true;
  s.Config.ShowHidden = true;
  s.OriginLines[5] = "old origin";
  s.AreaTable[2].Board = 9;
  s.AreaCount = 7;
  ASSERT_TRUE(ParseConfiguration(Ctl().Text(), s, OpenBaseHook{}).ok());
  EXPECT_EQ(s.Config.IgnoreFrom[3].str(), "");
  EXPECT_EQ(s.OriginLines[5], "");
  EXPECT_EQ(s.AreaTable[2].Board, 0);
  EXPECT_EQ(s.AreaCount, 1);
  // ShowHidden has no line in the file, so only the reset to the empty value can clear it.
  EXPECT_FALSE(s.Config.ShowHidden);
  EXPECT_TRUE(s.Config.AreaStatistics);  // from the file
}

TEST(Configuration, LineEndsAndEndOfText) {
  const std::string lf = Ctl().Text();
  std::string crlf;
  for (char ch : lf) {
    // Puts a CR before each LF, so both texts hold the same lines and must give the same values.
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"LF", lf},
      {"CR LF", crlf},
      {"no line end after the last line", lf.substr(0, lf.size() - 1)},
      {"^Z after the last line", lf + "\x1A"},
      {"^Z ends the text", lf + "\x1A"
                                "garbage\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded = Load(c.text);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
    EXPECT_EQ(loaded.config->Config.UserName.str(), "Joe Point");
    EXPECT_EQ(loaded.config->Config.MsgBaseDir.str(), "/fido/base");
    EXPECT_EQ(loaded.config->AreaTable[1].Name.str(), "LOCAL.CHAT Local chat area");
    // This is the last option in the file, so it is right only if the sections before it took the
    // expected number of lines.
    EXPECT_TRUE(loaded.config->Config.AreaStatistics);
  }
}

// Only the first character decides, and it must be "Y" or "y": "yes please" is true, while " Y" is
// false because of its leading blank.
TEST(Configuration, OptionLines) {
  const struct {
    const char* line;
    bool value;
  } cases[] = {
      {"Y", true},  {"y", true}, {"Yes", true}, {"yes please", true},
      {"N", false}, {"", false}, {"x", false},  {" Y", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Ctl ctl;
    // The tested line sits between two "N" lines. If a blank value were skipped, the last option
    // would take the reserved line and the file would end too early.
    ctl.options = std::string("N\n") + c.line + "\nN\n";
    Loaded loaded = Load(ctl.Text());
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
    EXPECT_FALSE(loaded.config->Config.QuoteInitials);
    EXPECT_EQ(loaded.config->Config.QuoteControlLines, c.value);
    EXPECT_FALSE(loaded.config->Config.AreaStatistics);
  }
}

// In the third case "H", "a", "." is a header of one line, the next "." is the whole reply list,
// and "F" opens a footer of three lines.
TEST(Configuration, MessageTextLists) {
  const struct {
    const char* name;
    const char* texts;
    int header, reply, footer;
  } cases[] = {
      {"all short form", ".\n.\n.\n", 0, 0, 0},
      {"all long form, empty", "H\n.\nR\n.\nF\n.\n", 0, 0, 0},
      {"a lone \".\" is the whole list", "H\na\n.\n.\nF\nx\ny\nz\n.\n", 1, 0, 3},
      {"comments skipped", "# c\nH\n# c\na\n;\n.\n# c\n.\n.\n", 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ctl ctl;
    ctl.texts = c.texts;
    Loaded loaded = Load(ctl.Text());
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
    EXPECT_EQ(loaded.config->Config.HeaderLineCount, c.header);
    EXPECT_EQ(loaded.config->Config.ReplyCount, c.reply);
    EXPECT_EQ(loaded.config->Config.FooterCount, c.footer);
    EXPECT_TRUE(loaded.config->Config.AreaStatistics);  // the options still line up
  }
}

// A list without entries is valid here and does not count as a damaged file.
TEST(Configuration, ZeroAreas) {
  Ctl ctl;
  ctl.areas = "Areas\n.\n";
  Loaded loaded = Load(ctl.Text());
  ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
  EXPECT_EQ(loaded.config->AreaCount, 0);
}

// Text that is too long is cut without an error, unlike a list that is too long. The limits are 35
// characters for the user name, 70 for area names and origins, and 80 for header lines.
TEST(Configuration, AreaFieldLengths) {
  const std::string name70(70, 'N');
  Ctl ctl;
  ctl.user = std::string(40, 'U') + "\n";
  // The first name fills the field exactly; the second has 77 characters, and its last seven must
  // be dropped.
  ctl.areas =
      "Areas\n" + std::string(" 12 3 4 ") + name70 + "\n" + "  7 1 1 " + name70 + "TOOLONG\n.\n";
  ctl.origins = "O\n" + std::string(80, 'o') + "\n.\n";
  ctl.texts = "H\n" + std::string(90, 'h') + "\n.\n.\n.\n";
  Loaded loaded = Load(ctl.Text());
  ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
  const Configuration& s = *loaded.config;
  EXPECT_EQ(s.AreaTable[2].Board, 7);
  EXPECT_EQ(s.AreaTable[2].AkaIndex, 1);
  EXPECT_EQ(s.AreaTable[2].OriginIndex, 1);
  EXPECT_EQ(s.AreaTable[2].Name.str(), name70);
  EXPECT_EQ(s.Config.UserName.str(), std::string(35, 'U'));
  EXPECT_EQ(s.OriginLines[1], std::string(70, 'o'));
  EXPECT_EQ(s.Config.HeaderLines[0].str(), std::string(80, 'h'));
}

// Fills the lists to the last permitted entry, the counterpart of the cases in FatalErrors that go
// one over.
TEST(Configuration, ListsFilledToTheirLimits) {
  Ctl ctl;
  ctl.akas = "AKAs\n";
  for (int i = 1; i <= 10; ++i) ctl.akas += "2:280/1." + std::to_string(i) + "\n";
  ctl.akas += ".\n";
  ctl.origins = "Origins\n";
  for (int i = 1; i <= 9; ++i) ctl.origins += "Origin " + std::to_string(i) + "\n";
  ctl.origins += ".\n";
  ctl.areas = "Areas\n";
  for (int i = 1; i <= 200; ++i) {
    // Boards run from 200 down to 1 while slots run upwards, so slot 200 must hold board 1. This
    // shows that the slot follows the order in the file and not the board number.
    ctl.areas += base::RightAligned(201 - i, 3) + " 10 9 AREA" + std::to_string(i) + "\n";
  }
  ctl.areas += ".\n";
  ctl.ignores = "From\n";
  for (int i = 0; i < 10; ++i) ctl.ignores += std::string(1, static_cast<char>('a' + i)) + "\n";
  ctl.ignores += ".\nSubject\n";
  for (int i = 0; i < 10; ++i) ctl.ignores += std::string(1, static_cast<char>('k' + i)) + "\n";
  ctl.ignores += ".\n";
  ctl.texts = "H\n1\n2\n3\n.\nR\n1\n2\n3\n.\nF\n1\n2\n3\n.\n";
  Loaded loaded = Load(ctl.Text());
  ASSERT_TRUE(loaded.status.ok()) << loaded.status.message();
  const Configuration& s = *loaded.config;
  EXPECT_EQ(s.Config.Akas[9].str(), "2:280/1.10");
  EXPECT_EQ(s.OriginLines[9], "Origin 9");
  EXPECT_EQ(s.AreaCount, 200);
  EXPECT_EQ(s.AreaTable[200].Board, 1);
  EXPECT_EQ(s.AreaTable[200].Name.str(), "AREA200");
  // The tenth sender is 'a' + 9, "j", and the tenth subject is 'k' + 9, "t"; both are stored in
  // upper case.
  EXPECT_EQ(s.Config.IgnoreFrom[9].str(), "J");
  EXPECT_EQ(s.Config.IgnoreSubject[9].str(), "T");
  EXPECT_EQ(s.Config.HeaderLineCount, 3);
  EXPECT_EQ(s.Config.ReplyCount, 3);
  EXPECT_EQ(s.Config.FooterCount, 3);
  EXPECT_EQ(s.Config.FooterLines[2].str(), "3");
}

TEST(Configuration, BaseOpenedRightAfterItsLine) {
  // The base is opened before the rest is read, even when the rest is damaged.
  Ctl ctl;
  // The text stops after the editor, so the tools directory is the first value missing. The hook
  // must have run by then, with the backslash removed.
  Loaded loaded = Load(ctl.user + ctl.akas + "/fido/base\\\n" + "vi\n");
  EXPECT_EQ(loaded.status.code(), kConfigEndOfFile);
  EXPECT_EQ(loaded.opened, std::vector<std::string>{"/fido/base"});
}

// Exactly one separator goes, so "/a//" keeps one of its two. "C:\" is shortened although it names
// a root; only a path that is a lone separator is left as it is.
TEST(RemoveTrailingSeparator, Cases) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\", "C:"},    {"C:\\FIDO\\", "C:\\FIDO"},
      {"/a/b/", "/a/b"}, {"/a/b", "/a/b"},
      {"/a//", "/a/"},   {"/", "/"},
      {"\\", "\\"},      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(RemoveTrailingSeparator(c.in), c.out);
  }
}

// Each case pins the code and the whole message. A file that ends early gets one fixed text
// without a line number; a bad line is named by its number, and comment lines count towards it.
TEST(Configuration, FatalErrors) {
  const std::string eof = "Error in ZOLT.CTL. Delete it and run ZOLTINST.EXE";
  // Applies one change to a valid file, so that the changed section alone can cause the error.
  auto with = [](auto change) {
    Ctl ctl;
    change(ctl);
    return ctl.Text();
  };
  auto areas = [&](const std::string& lines) {
    return with([&](Ctl& c) { c.areas = "Areas\n" + lines + ".\n"; });
  };
  // Line 16 is the first area line of the default file.
  std::string many_areas;
  for (int i = 1; i <= 201; ++i) many_areas += base::RightAligned(i > 200 ? 1 : i, 3) + " 1 0 A\n";
  const struct {
    const char* name;
    std::string text;
    int code;
    std::string message;
  } cases[] = {
      {"empty file", "", kConfigEndOfFile, eof},
      {"only comments", "# a\n; b\n", kConfigEndOfFile, eof},
      {"missing list terminator", "Joe\nAKAs\n2:280/1.3\n", kConfigEndOfFile, eof},
      {"missing reserved line", with([](Ctl& c) { c.reserved = ""; }), kConfigEndOfFile, eof},
      {"reserved line is a comment", with([](Ctl& c) { c.reserved = "# x\n"; }), kConfigEndOfFile,
       eof},
      {"board 0", areas("  0 1 0 A\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: board 0 outside 1..200"},
      {"board 250", areas("250 1 0 A\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: board 250 outside 1..200"},
      {"board not a number", areas("  x 1 0 A\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: board \"  x\" is not a number 1..200"},
      {"negative board", areas(" -1 1 0 A\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: board -1 outside 1..200"},
      {"AKA index 0", areas("  1 0 0 A\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: AKA index 0 outside 1..10"},
      {"AKA index 11", areas("  1 1 0 A\n  2 11 0 B\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 17: AKA index 11 outside 1..10"},
      {"AKA index missing", areas("  1 1\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: AKA index \"\" is not a number 1..10"},
      {"origin index 10", areas("  1 1 10 A\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: origin index 10 outside 0..9"},
      {"origin index not a number", areas("  1 1 x A\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: origin index \"x\" is not a number 0..9"},
      {"origin index without its space", areas("  1 1 2\n"), kConfigBadLine,
       "Error in ZOLT.CTL line 16: origin index \"\" is not a number 0..9"},
      {"11 AKAs", with([](Ctl& c) { c.akas = "A\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n.\n"; }),
       kConfigBadLine,
       "Error in ZOLT.CTL line 13: the AKA list has more than 10 entries (is its \".\" line "
       "missing?)"},
      {"10 origins", with([](Ctl& c) { c.origins = "O\n1\n2\n3\n4\n5\n6\n7\n8\n# c\n9\n10\n.\n"; }),
       kConfigBadLine,
       "Error in ZOLT.CTL line 23: the origin list has more than 9 entries (is its \".\" line "
       "missing?)"},
      {"201 areas", areas(many_areas), kConfigBadLine,
       "Error in ZOLT.CTL line 216: the area list has more than 200 entries (is its \".\" line "
       "missing?)"},
      {"11 ignored senders",
       with([](Ctl& c) { c.ignores = "F\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\n.\nS\n.\n"; }),
       kConfigBadLine,
       "Error in ZOLT.CTL line 29: the ignore-from list has more than 10 entries (is its \".\" "
       "line missing?)"},
      {"11 ignored subjects",
       with([](Ctl& c) { c.ignores = "F\n.\nS\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\n.\n"; }),
       kConfigBadLine,
       "Error in ZOLT.CTL line 31: the ignore-subject list has more than 10 entries (is its \".\" "
       "line missing?)"},
      {"4 footer lines", with([](Ctl& c) { c.texts = ".\n.\nF\n1\n2\n3\n4\n.\n"; }), kConfigBadLine,
       "Error in ZOLT.CTL line 29: the footer list has more than 3 entries (is its \".\" line "
       "missing?)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded = Load(c.text);
    EXPECT_EQ(loaded.status.code(), c.code);
    EXPECT_EQ(loaded.status.message(), c.message);
  }
}

// Gives each test a directory of its own, so a file written by one test cannot be found by
// another.
class ConfigurationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to the literal, because mkdtemp writes the final name over the X
    // characters.
    char tmpl[] = "/tmp/zolt-config-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the contents are on file
    // before a test loads them.
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }
  std::string dir_;
};

// The message starts with ftn::kCentre, which belongs to the text that is compared.
TEST_F(ConfigurationFile, MissingFileGivesTheCentredBox) {
  auto config = std::make_unique<Configuration>();
  base::Status status = LoadConfiguration(dir_, *config, OpenBaseHook{});
  EXPECT_EQ(status.code(), kConfigNotFound);
  EXPECT_EQ(status.message(), std::string(1, ftn::kCentre) +
                                  "ZOLT.CTL not found, please copy it from the original file");
}

TEST_F(ConfigurationFile, FoundByExactNameThenAnyCase) {
  auto config = std::make_unique<Configuration>();
  // Only the lower-case name exists at this point, so the exact lookup fails and the search in any
  // letter case has to find it.
  Write("zolt.ctl", Ctl().Text());
  ASSERT_TRUE(LoadConfiguration(dir_, *config, OpenBaseHook{}).ok());
  EXPECT_EQ(config->Config.UserName.str(), "Joe Point");

  Ctl other;
  other.user = "Exact Name\n";
  // Where the file system tells case apart, both files now exist and the exact name must win. The
  // same object is loaded again and takes the new user name.
  Write("ZOLT.CTL", other.Text());
  ASSERT_TRUE(LoadConfiguration(dir_, *config, OpenBaseHook{}).ok());
  EXPECT_EQ(config->Config.UserName.str(), "Exact Name");
}

TEST_F(ConfigurationFile, TruncatedFileGivesTheErrorBox) {
  auto config = std::make_unique<Configuration>();
  std::string text = Ctl().Text();
  // The default text has 212 characters, so the cut at 106 leaves "Are" of the areas heading as
  // the last line, and the first area line is missing.
  Write("ZOLT.CTL", text.substr(0, text.size() / 2));
  base::Status status = LoadConfiguration(dir_, *config, OpenBaseHook{});
  EXPECT_EQ(status.code(), kConfigEndOfFile);
  EXPECT_EQ(status.message(), "Error in ZOLT.CTL. Delete it and run ZOLTINST.EXE");
}

TEST_F(ConfigurationFile, UnreadableEntryIsNotFound) {
  // A directory by that name cannot be read as the file.
  ASSERT_EQ(std::system(("mkdir " + dir_ + "/ZOLT.CTL").c_str()), 0);
  auto config = std::make_unique<Configuration>();
  // Opening a directory for reading can succeed and only the read fail, so the read has to be
  // checked for this code to appear.
  EXPECT_EQ(LoadConfiguration(dir_, *config, OpenBaseHook{}).code(), kConfigNotFound);
}

}  // namespace
}  // namespace config
