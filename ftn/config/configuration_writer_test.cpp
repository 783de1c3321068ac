/*
 * Holds the writer to the reader: configurations are written, parsed back by Reread and compared
 * as DumpConfiguration text, so a difference shows only where the dump prints it. A second test
 * compares the value lines, joined into one string, with a literal. A third changes one value at a
 * time into something the reader would misread and expects kConfigUnwritable with the exact
 * message. Areas and origin lines are counted from 1; AKAs, ignore entries and text lines from 0.
 */
#include "ftn/config/configuration_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "ftn/config/configuration_dump.h"

namespace config {
namespace {

using testing::DumpConfiguration;

std::string Filled(char letter, std::size_t length) { return std::string(length, letter); }

// Every value at its length and every list at its limit.
Configuration FullConfiguration() {
  Configuration c;
  AppConfig& a = c.Config;
  a.UserName = Filled('N', 35);
  for (int i = 0; i < kMaxAkas; ++i) a.Akas[i] = "2:280/1." + std::to_string(i + 1);
  // The fixed text and the filling add up to the length under test: 12 + 58 = 70 here, 11 + 59 =
  // 70 for the editor.
  a.MsgBaseDir = "/home/point/" + Filled('b', 58);
  a.EditorProgram = "nano -r 72 " + Filled('e', 59);
  a.ToolsDir = Filled('t', 70);
  a.TossCommand = "zoltmail toss";
  a.ScanCommand = "zoltmail scan";
  a.PackCommand = "zoltmail pack";
  a.LinkCommand = "zoltmail link";
  // Each origin is made of its own digit, origin 3 of seventy '3's, so lines that change places
  // show in the dump.
  for (int i = 1; i <= kMaxOrigins; ++i) c.OriginLines[i] = Filled('0' + i, 70);
  for (int slot = 1; slot <= kMaxAreas; ++slot) {
    AreaRecord& area = c.AreaTable[slot];
    // Boards run down while slots run up, so a writer that takes the slot for the board is caught.
    // With 10 AKAs and 9 origins, slot 1 gets AKA 2 and origin 1, slot 10 gets AKA 1 and origin 0;
    // AkaIndex starts at 1, while OriginIndex may be 0.
    area.Board = static_cast<uint8_t>(kMaxAreas + 1 - slot);
    area.AkaIndex = static_cast<uint8_t>(slot % kMaxAkas + 1);
    area.OriginIndex = static_cast<uint8_t>(slot % (kMaxOrigins + 1));
    // The double blank inside the name and the blank before the filling have to survive, as the
    // name is the rest of the area's line.
    std::string name = "AREA." + std::to_string(slot) + " Description with  spaces ";
    area.Name = name + Filled('d', 70 - name.size());
  }
  c.AreaCount = kMaxAreas;
  for (int i = 0; i < kMaxIgnores; ++i) {
    a.IgnoreFrom[i] = "SENDER " + std::to_string(i) + Filled('F', 60);
    a.IgnoreSubject[i] = "SUBJECT " + std::to_string(i) + Filled('S', 60);
  }
  a.NetmailDir = "/home/point/netmail";
  for (int i = 0; i < kMaxTextListLines; ++i) {
    // The macros count as plain text here: 11 + 69 = 80 characters, and 36 + 44 = 80 for the reply
    // line.
    a.HeaderLines[i] = "Hello %To, " + Filled('h', 69);
    a.ReplyLines[i] = "On %Date %Time, %From wrote to %To: " + Filled('r', 44);
    // An empty line inside the footer must come back as a line; only "." ends the list.
    a.FooterLines[i] = i == 1 ? std::string() : Filled('f', 80);
  }
  a.HeaderLineCount = a.ReplyCount = a.FooterCount = kMaxTextListLines;
  // Neighbouring flags differ, so exchanging two adjacent ones changes the dump.
  a.QuoteInitials = true;
  a.QuoteControlLines = false;
  a.AreaStatistics = true;
  return c;
}

Configuration Reread(const std::string& text) {
  Configuration back;
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this function
  // has to return one. After a failed parse the caller still compares what was read.
  base::Status parsed = ParseConfiguration(text, back, nullptr);
  EXPECT_TRUE(parsed.ok()) << parsed.message();
  return back;
}

TEST(WriteConfiguration, RoundTripsThroughTheReader) {
  struct Case {
    const char* name;
    Configuration configuration;
  };
  Configuration sparse;
  sparse.Config.UserName = "Elin Vasko";
  sparse.Config.Akas[0] = "2:280/1.7";
  sparse.Config.MsgBaseDir = "msgbase";
  sparse.OriginLines[1] = "A point";
  // Origin 2 stays empty on purpose. The writer has to put an empty line in its place, or this
  // text would come back as origin 2.
  sparse.OriginLines[3] = "the third, after an empty second";
  sparse.AreaTable[1].Name = "LOCAL.CHAT";
  sparse.AreaTable[1].Board = 1;
  sparse.AreaTable[1].AkaIndex = 1;
  sparse.AreaCount = 1;
  sparse.Config.ReplyLines[0] = "";
  // The count alone tells one empty reply line from no reply lines.
  sparse.Config.ReplyCount = 1;
  sparse.Config.QuoteControlLines = true;
  Configuration empty_values;
  empty_values.Config.Akas[0] = "2:280/1.7";
  const Case cases[] = {
      {"every list at its limit", FullConfiguration()},
      {"short lists, an empty reply line", sparse},
      {"empty values, no areas", empty_values},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::Result<std::string> text = WriteConfiguration(c.configuration);
    ASSERT_TRUE(text.ok()) << text.status().message();
    EXPECT_EQ(DumpConfiguration(Reread(*text)), DumpConfiguration(c.configuration));
  }
}

TEST(WriteConfiguration, TheLinesInTheReadersOrder) {
  Configuration c;
  c.Config.UserName = "Elin Vasko";
  c.Config.Akas[0] = "2:280/1.7";
  c.Config.Akas[1] = "2:283/7.21";
  c.Config.MsgBaseDir = "/p/msgbase";
  c.Config.EditorProgram = "nano";
  c.Config.ToolsDir = "/p";
  c.Config.TossCommand = "zoltmail toss";
  c.Config.ScanCommand = "zoltmail scan";
  c.Config.PackCommand = "zoltmail pack";
  c.Config.LinkCommand = "zoltmail link";
  c.OriginLines[1] = "Lamplight";
  // The fields are name, origin, board, AKA, but the line has board, AKA, origin, name: {1, 5, 2}
  // is written as "  5 2 1", with the board padded to three places.
  c.AreaTable[1] = {"LOCAL.CHAT Local chat", 1, 5, 2};
  c.AreaTable[2] = {"INTL.CAFE", 0, 120, 1};
  c.AreaCount = 2;
  c.Config.IgnoreSubject[0] = "MAKE MONEY FAST";
  c.Config.NetmailDir = "/p/netmail";
  c.Config.ReplyLines[0] = "On %Date, %From wrote:";
  c.Config.ReplyCount = 1;
  c.Config.QuoteInitials = true;
  base::Result<std::string> text = WriteConfiguration(c);
  ASSERT_TRUE(text.ok()) << text.status().message();
  std::string values;  // the value lines only, comments left out
  for (std::size_t at = 0; at < text->size();) {
    std::size_t end = text->find("\r\n", at);
    // The ASSERT also ends the loop: with end at npos, end + 2 would wrap round to 1 and the scan
    // would start over.
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    std::string line = text->substr(at, end - at);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // An empty line is kept as a value, so it would show as two "|" in a row.
    if (line.empty() || line[0] != '#') values += line + "|";
    at = end + 2;
  }
  // Empty lists still have their "." line: "Ignore from" is followed by it at once, and the one
  // after /p/netmail closes the header list. Headings such as "Origins" are value lines, not
  // comments, so they are part of the expected order. The single Y is QuoteInitials, the one flag
  // set above.
  EXPECT_EQ(values,
            "Elin Vasko|Addresses|2:280/1.7|2:283/7.21|.|/p/msgbase|nano|/p|zoltmail toss|"
            "zoltmail scan|zoltmail pack|zoltmail link|Origins|Lamplight|.|Areas|"
            "  5 2 1 LOCAL.CHAT Local chat|120 1 0 INTL.CAFE|.|Ignore from|.|Ignore subject|"
            "MAKE MONEY FAST|.|/p/netmail|.|Reply|On %Date, %From wrote:|.|.|Y|N|N|0|");
}

TEST(WriteConfiguration, RefusesWhatTheReaderWouldReadOtherwise) {
  struct Case {
    const char* name;
    void (*change)(Configuration&);
    const char* message;
  };
  // The numbers lie just outside their ranges: boards 0 and 201 on both sides of 1..200, AKA 11
  // and origin 10 one above the highest.
  const Case cases[] = {
      {"a name read as a comment", [](Configuration& c) { c.Config.UserName = "#1 fan"; },
       "ZOLT.CTL cannot hold the user name \"#1 fan\": a line that begins with # or ; is a "
       "comment"},
      {"an origin read as a comment", [](Configuration& c) { c.OriginLines[2] = ";-)"; },
       "ZOLT.CTL cannot hold the origin line \";-)\": a line that begins with # or ; is a "
       "comment"},
      {"an AKA that ends the list", [](Configuration& c) { c.Config.Akas[1] = "."; },
       "ZOLT.CTL cannot hold the address \".\": a \".\" line ends the list"},
      {"a footer line that ends the list",
       [](Configuration& c) {
         // The count has to go up with the line, since footer lines are written by FooterCount and
         // not by looking for the last one filled.
         c.Config.FooterLines[0] = ".";
         c.Config.FooterCount = 1;
       },
       "ZOLT.CTL cannot hold the footer line \".\": a \".\" line ends the list"},
      {"a line break", [](Configuration& c) { c.Config.EditorProgram = "vi\nrm"; },
       "ZOLT.CTL cannot hold the editor \"vi\nrm\": it holds a line break"},
      {"board 0", [](Configuration& c) { c.AreaTable[1].Board = 0; },
       "ZOLT.CTL cannot hold the area \"LOCAL.CHAT\": board 0 outside 1..200"},
      {"board 201", [](Configuration& c) { c.AreaTable[1].Board = 201; },
       "ZOLT.CTL cannot hold the area \"LOCAL.CHAT\": board 201 outside 1..200"},
      {"AKA 11", [](Configuration& c) { c.AreaTable[1].AkaIndex = 11; },
       "ZOLT.CTL cannot hold the area \"LOCAL.CHAT\": AKA index 11 outside 1..10"},
      {"origin 10", [](Configuration& c) { c.AreaTable[1].OriginIndex = 10; },
       "ZOLT.CTL cannot hold the area \"LOCAL.CHAT\": origin index 10 outside 0..9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configuration configuration;
    configuration.Config.Akas[0] = "2:280/1.7";
    // Origin 0, board 1 and AKA 1 lie within the ranges, so the refusal comes from what the case
    // changes next.
    configuration.AreaTable[1] = {"LOCAL.CHAT", 0, 1, 1};
    configuration.AreaCount = 1;
    c.change(configuration);
    base::Result<std::string> text = WriteConfiguration(configuration);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.status().code(), kConfigUnwritable);
    EXPECT_EQ(text.status().message(), c.message);
  }
}

}  // namespace
}  // namespace config
