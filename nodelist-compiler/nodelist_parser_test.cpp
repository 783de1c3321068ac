/*
 * Feeds lists of nodelist lines to NodelistParser and compares the records and the console text
 * with expected strings. Parse does the running: it takes the lines through a single parser, turns
 * each record into a string with Show and collects what was written. The big table covers the line
 * kinds, the address carried from line to line, the error reports and the name rules. The last
 * test switches the process's character locale, because the text of an unknown line depends on it,
 * and has to switch it back.
 */
#include "nodelist-compiler/nodelist_parser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "nodelist-compiler/test_support.h"
#include "platform/os/clock.h"

namespace nodelist {
namespace {

struct Parsed {
  std::vector<std::string> records;  // "zone:net/node.point name|key"
  std::string output;
};

// The point is printed even when it is 0, and the key follows the name after a bar, so one string
// compare covers the whole record. An empty name and key give "0:0/1.0 |".
std::string Show(const WorkRecord& r) {
  const IndexRecord& e = r.entry;
  return std::to_string(e.zone) + ":" + std::to_string(e.net) + "/" + std::to_string(e.node) + "." +
         std::to_string(e.point) + " " + std::string(e.name.view()) + "|" +
         std::string(r.key.view());
}

// Each call builds a new parser, so a list starts at address 0:0/0.0, out of point mode, and its
// first line is number 1. Within the list that state carries over.
Parsed Parse(const std::vector<std::string>& lines) {
  StringSink sink;
  Parsed parsed;
  {
    // The inner block destroys the parser, spinner and console before the sink is read, so text
    // they might write as late as their destruction would still be in the output. The sink is
    // declared outside because the console writes to it.
    Console console(sink, false);
    os::FakeClock clock;
    Spinner spinner(console, clock);
    NodelistParser parser(console, spinner);
    for (const std::string& line : lines) {
      // A line without a record leaves no gap in the list; comments, Boss lines and unknown lines
      // just make it shorter than the input.
      if (auto record = parser.ParseLine(line)) parsed.records.push_back(Show(*record));
    }
  }
  parsed.output = sink.text;
  return parsed;
}

TEST(NodelistParser, LinesGiveAddressesAndNames) {
  // 38 characters, with 33 of them up to the second underscore, so the cut at 35 keeps "Ef" of the
  // last word.
  const std::string forty = "Abcdefghij_Klmnopqrst.Uvwxyzabcd_Efghi";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> records;
    std::string output;
  };
  // Cases without a Zone or Boss line expect zone 0, the parser's start value. 70000 becomes 70000
  // - 65536 = 4464, while "12 " is an error because blanks are skipped only before the digits. A
  // bad Boss line reports all three numbers and still turns point mode on, so the entry after it
  // complains about [POINT]. Some literals are split after a hex escape, since a following "2" or
  // "b" would be read as part of it.
  const Case cases[] = {
      {"zone, host and node, each with its own record",
       {"Zone,2,Europe,Town,Zone_Sysop,1-1,300,", "Host,280,Net,Town,Host.Sysop,1-2,300,",
        ",1,Sys,Town,First_Sysop,1-3,9600,CM"},
       {"2:2/0.0 Zone Sysop|ZONE SYSOP", "2:280/0.0 Host Sysop|HOST SYSOP",
        "2:280/1.0 First Sysop|FIRST SYSOP"},
       ""},
      {"a node right under its zone is in the zone's net",
       {"Zone,3,Z,T,A,-,300,", ",5,Gate,T,B,-,300,"},
       {"3:3/0.0 A|A", "3:3/5.0 B|B"},
       ""},
      {"region, then host",
       {"Zone,1,Z,T,A,-,300,", "Region,10,R,T,B,-,300,", ",4,N,T,C,-,300,", "Host,100,H,T,D,-,300,",
        ",5,N,T,E,-,300,"},
       {"1:1/0.0 A|A", "1:10/0.0 B|B", "1:10/4.0 C|C", "1:100/0.0 D|D", "1:100/5.0 E|E"},
       ""},
      {"Boss and its points",
       {"Boss,2:280/1", ",7,Pnt,Town,Some.Point,-,300,", "Pvt,8,Pnt,Town,Other,-,300,"},
       {"2:280/1.7 Some Point|SOME POINT", "2:280/1.8 Other|OTHER"},
       ""},
      {"Boss with fields behind the address",
       {"Boss,2:550/4077,Test,Test", ",1,P,T,A,-,300,"},
       {"2:550/4077.1 A|A"},
       ""},
      {"Point lines under a node, the mode unchanged",
       {"Host,550,H,T,A,-,300,", "Pvt,357,N,T,B,-,300,", "Point,1,P,T,C,-,300,",
        "POINT,601,P,T,D,-,300,", ",9,N,T,E,-,300,"},
       {"0:550/0.0 A|A", "0:550/357.0 B|B", "0:550/357.1 C|C", "0:550/357.601 D|D",
        "0:550/9.0 E|E"},
       ""},
      {"Point lines after a Boss",
       {"Boss,2:550/4077", "Point,32767,_,_,Sportloto,-,300,", ",2,P,T,F,-,300,"},
       {"2:550/4077.32767 Sportloto|SPORTLOTO", "2:550/4077.2 F|F"},
       ""},
      {"Hub after a node; Hub ends point mode",
       {"Host,9,H,T,A,-,300,", ",5,N,T,B,-,300,", "Hub,100,N,T,C,-,300,", "Boss,1:9/100",
        ",3,P,T,D,-,300,", "Hub,200,N,T,E,-,300,", ",6,N,T,F,-,300,"},
       {"0:9/0.0 A|A", "0:9/5.0 B|B", "0:9/100.0 C|C", "1:9/100.3 D|D", "1:9/200.0 E|E",
        "1:9/6.0 F|F"},
       ""},
      {"Down, Hold and Pvt are nodes",
       {"Host,9,H,T,A,-,300,", "Down,1,N,T,B,-,300,", "Hold,2,N,T,C,-,300,", "Pvt,3,N,T,D,-,300,"},
       {"0:9/0.0 A|A", "0:9/1.0 B|B", "0:9/2.0 C|C", "0:9/3.0 D|D"},
       ""},
      {"keywords in any case",
       {"zone,4,Z,T,A,-,300,", "hOsT,5,H,T,B,-,300,", "pvt,6,N,T,C,-,300,"},
       {"4:4/0.0 A|A", "4:5/0.0 B|B", "4:5/6.0 C|C"},
       ""},
      {"Zone,x", {"Zone,x,Z,T,A,-,300,"}, {"0:0/0.0 A|A"}, "[ZONE] Error in line #1\n"},
      {"number errors name the kind of line",
       {"Region,,R,T,A,-,300,", "Host,12 ,H,T,B,-,300,", ",n,N,T,C,-,300,", "Boss,x:y/z",
        ",q,P,T,D,-,300,"},
       {"0:0/0.0 A|A", "0:0/0.0 B|B", "0:0/0.0 C|C", "0:0/0.0 D|D"},
       "[REGION] Error in line #1\n[HOST] Error in line #2\n[NODE] Error in line #3\n"
       "[POINT/ZONE] Error in line #4\n[POINT/NET] Error in line #4\n"
       "[POINT/NODE] Error in line #4\n[POINT] Error in line #5\n"},
      {"leading blanks; numbers modulo 65536",
       {"Host,  12,H,T,A,-,300,", "Hold,70000,N,T,B,-,300,"},
       {"0:12/0.0 A|A", "0:12/4464.0 B|B"},
       ""},
      {"comments and empty lines count as lines but give nothing",
       {";A Nodelist", "", ";S", "Zone,x,Z,T,A,-,300,"},
       {"0:0/0.0 A|A"},
       "[ZONE] Error in line #4\n"},
      {"an unknown line is reported and gives no record",
       {"Host,9,H,T,A,-,300,", "Foo,1,N,T,B,-,300,", "\x1b[2J",
        "\x9b"
        "2J\x07\x7f\x80\xa0",
        ",2,N,T,C,-,300,"},
       {"0:9/0.0 A|A", "0:9/2.0 C|C"},
       "Huh? Foo,1,N,T,B,-,300,\nHuh? ?[2J\nHuh? ?2J???\xa0\n"},
      {"an empty sysop name is reported and recorded",
       {",1,Sys,Town,,-,300,"},
       {"0:0/1.0 |"},
       "[HUH?] Zero-length sysopname in line #1\n"},
      {"a name is cut to 35 characters",
       {",1,S,T," + forty + ",-,300,"},
       {"0:0/1.0 Abcdefghij Klmnopqrst Uvwxyzabcd Ef|ABCDEFGHIJ KLMNOPQRST UVWXYZABCD EF"},
       ""},
      {"the key capitalises the code page's letters",
       {",1,S,T,\x81"
        "ber_M\x94ller.\x87\xa4\x9a,-,300,"},
       {"0:0/1.0 \x81"
        "ber M\x94ller \x87\xa4\x9a|\x9a"
        "BER M\x99LLER \x80\xa5\x9a"},
       ""},
      {"a field at the end of the line", {",5,Sys,Town,Name"}, {"0:0/5.0 Name|NAME"}, ""},
      {"a comment as the last line; a node as the last line",
       {",1,N,T,A,-,300,", ";end", ",2,N,T,B"},
       {"0:0/1.0 A|A", "0:0/2.0 B|B"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parsed parsed = Parse(c.lines);
    EXPECT_EQ(parsed.records, c.records);
    // The whole text is compared, so an empty expectation also demands that the spinner steps
    // taken on the way leave nothing in the output.
    EXPECT_EQ(parsed.output, c.output);
  }
}

// On a UTF-8 terminal an unknown line is shown with its code page letters
// and line characters in UTF-8; only its control bytes become "?".
TEST(NodelistParser, UnknownLineShownInTheTerminalsCharacterSet) {
  // Copied into a string, because the pointer setlocale returns may not survive the next call to
  // it.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  // A failed setlocale changes nothing, so the skip can leave the test without restoring the
  // locale.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  Parsed parsed = Parse({"M\x81ller \xC4\xC4 \x9B\x1b[2J\x7f"});
  // Restored as soon as the lines are parsed, so that later tests in this process run under the
  // locale they expect.
  std::setlocale(LC_CTYPE, saved.c_str());
  // 81h becomes C3 BC, each C4h becomes E2 94 80 and 9Bh becomes C2 A2, while 1Bh and 7Fh turn
  // into "?". In the table above, 9Bh is itself expected as "?".
  EXPECT_EQ(parsed.output, "Huh? M\xC3\xBCller \xE2\x94\x80\xE2\x94\x80 \xC2\xA2?[2J?\n");
}

}  // namespace
}  // namespace nodelist
