/*
 * Checks the reading of charset control lines, singly and within whole message texts, and the
 * writing of them. The tests run over tables, and the trace in each loop names the case that
 * failed. The last test joins both directions: what ChrsLine writes must be read back as the same
 * set.
 */
#include "ftn/charset/charset_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace charset {
namespace {

// Accepted lines, in two groups: variations in form (01h byte, blanks, letter case, level, line
// end) and the identifiers themselves. An unknown identifier belongs here too, since the line is
// still a charset line.
TEST(CharsetLine, ReadsTheIdentifierOfChrsAndCharsetLines) {
  struct Case {
    const char* name;
    std::string_view line;
    std::string_view identifier;
    std::optional<Charset> charset;
  };
  const Case cases[] = {
      {"as stored", "\001CHRS: CP866 2", "CP866", Charset::kCp866},
      {"without the 01h byte", "CHRS: CP866 2", "CP866", Charset::kCp866},
      {"no blank after the colon", "\001CHRS:CP866 2", "CP866", Charset::kCp866},
      {"several blanks", "\001CHRS:   CP866   2", "CP866", Charset::kCp866},
      {"lower case", "\001chrs: cp866 2", "cp866", Charset::kCp866},
      {"level missing", "\001CHRS: CP866", "CP866", Charset::kCp866},
      {"line end kept", "\001CHRS: CP866 2\r", "CP866", Charset::kCp866},
      {"UTF-8 at level 2", "\001CHRS: UTF-8 2", "UTF-8", Charset::kUtf8},
      {"UTF-8 at level 4", "\001CHRS: UTF-8 4", "UTF-8", Charset::kUtf8},
      {"CHARSET", "\001CHARSET: LATIN-1", "LATIN-1", Charset::kLatin1},
      {"charset in lower case", "\001charset: latin-1", "latin-1", Charset::kLatin1},
      {"IBMPC", "\001CHRS: IBMPC 2", "IBMPC", Charset::kCp437},
      {"+7_FIDO", "\001CHRS: +7_FIDO 2", "+7_FIDO", Charset::kCp866},
      {"+7", "\001CHRS: +7 2", "+7", Charset::kCp866},
      {"unknown", "\001CHRS: KLINGON 2", "KLINGON", std::nullopt},
      {"CP437", "\001CHRS: CP437 2", "CP437", Charset::kCp437},
      {"CP850", "\001CHRS: CP850 2", "CP850", Charset::kCp850},
      {"CP852", "\001CHRS: CP852 2", "CP852", Charset::kCp852},
      {"CP865", "\001CHRS: CP865 2", "CP865", Charset::kCp865},
      {"CP1250", "\001CHRS: CP1250 2", "CP1250", Charset::kCp1250},
      {"CP1251", "\001CHRS: CP1251 2", "CP1251", Charset::kCp1251},
      {"CP1252", "\001CHRS: CP1252 2", "CP1252", Charset::kCp1252},
      {"ISO-8859-1", "\001CHRS: ISO-8859-1 2", "ISO-8859-1", Charset::kLatin1},
      {"LATIN-2", "\001CHRS: LATIN-2 2", "LATIN-2", Charset::kLatin2},
      {"LATIN-5", "\001CHRS: LATIN-5 2", "LATIN-5", Charset::kLatin5},
      {"LATIN-9", "\001CHRS: LATIN-9 2", "LATIN-9", Charset::kLatin9},
      {"KOI8-R", "\001CHRS: KOI8-R 2", "KOI8-R", Charset::kKoi8R},
      {"KOI8-U", "\001CHRS: KOI8-U 2", "KOI8-U", Charset::kKoi8U},
      {"MAC", "\001CHRS: MAC 2", "MAC", Charset::kMac},
      {"CP10000", "\001CHRS: CP10000 2", "CP10000", Charset::kMac},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CharsetLine> parsed = ParseCharsetLine(c.line);
    // An ASSERT, as the lines below look into the result; a failure ends the whole test, and the
    // remaining cases do not run.
    ASSERT_TRUE(parsed.has_value());
    // The identifier is compared as written: for "chrs: cp866 2" it stays "cp866", although the
    // set is found in any letter case.
    EXPECT_EQ(parsed->identifier, c.identifier);
    EXPECT_EQ(parsed->charset, c.charset);
    // The two functions differ for an unknown name: KLINGON leaves the parsed charset empty, while
    // CharsetOfLine falls back to CP437.
    EXPECT_EQ(CharsetOfLine(c.line), c.charset.value_or(Charset::kCp437));
  }
}

TEST(CharsetLine, OtherLinesAreNoCharsetLine) {
  // Near misses. Some have the colon in the wrong place for the keyword, as "CHRS :" and
  // "CHARSETS:" do; some have the keyword but no identifier, as "CHRS:" with nothing or just
  // blanks after it. A blank before the keyword is not skipped, and CODEPAGE alone is no charset
  // line.
  const std::string_view lines[] = {
      "",
      "\x01",
      "\001MSGID: 2:5020/2140.86 4e5feb6b",
      "\001CHRS:",
      "\001CHRS:   ",
      "\001CHRS",
      "\001CHRS : CP866 2",
      "\001CHRSX: CP866 2",
      "\001CHARSETS: CP866",
      "\001CODEPAGE: 866",
      " CHRS: CP866 2",
  };
  for (std::string_view line : lines) {
    // PrintToString shows the 01h byte as an escape, so that the trace stays readable.
    SCOPED_TRACE(testing::PrintToString(std::string(line)));
    EXPECT_FALSE(ParseCharsetLine(line).has_value());
    EXPECT_EQ(CharsetOfLine(line), Charset::kCp437);
  }
}

TEST(CharsetLine, FindsTheSetOfAWholeText) {
  struct Case {
    const char* name;
    std::string_view text;
    Charset expected;
  };
  // The rows fix which line wins. A first line with an unknown name still decides, so KLINGON
  // followed by CP866 gives CP437. CODEPAGE counts only beside IBMPC, before or after it, and an
  // unknown page such as 999 leaves IBMPC at CP437. The rows with CR LF and without a last CR
  // cover how the text is cut into lines: the LF ends up at the start of the next line and must be
  // dropped before the 01h byte is looked for.
  const Case cases[] = {
      {"among the control lines",
       "AREA:RU.FILM\r\001MSGID: 2:5020/1 1\r\001CHRS: CP866 2\r\001TZUTC: 0400\rHello\r",
       Charset::kCp866},
      {"none", "AREA:X\r\001MSGID: 2:5020/1 1\rHello\r", Charset::kCp437},
      {"empty text", "", Charset::kCp437},
      {"the first of two decides", "\001CHRS: KOI8-R 2\r\001CHRS: CP866 2\rText\r",
       Charset::kKoi8R},
      {"an unknown first decides", "\001CHRS: KLINGON 2\r\001CHRS: CP866 2\r", Charset::kCp437},
      {"CHARSET", "\001CHARSET: LATIN-2\rText\r", Charset::kLatin2},
      {"IBMPC with a code page", "\001CHRS: IBMPC 2\r\001CODEPAGE: 866\rText\r", Charset::kCp866},
      {"code page before IBMPC", "\001CODEPAGE: CP850\r\001CHRS: IBMPC 2\r", Charset::kCp850},
      {"IBMPC with an unknown code page", "\001CHRS: IBMPC 2\r\001CODEPAGE: 999\r",
       Charset::kCp437},
      {"a code page does not change another set", "\001CHRS: LATIN-1 2\r\001CODEPAGE: 866\r",
       Charset::kLatin1},
      {"a body line is no control line", "Hello\rCHRS: UTF-8 4\r", Charset::kCp437},
      {"lines ending in CR LF", "Hi\r\n\001CHRS: UTF-8 4\r\nText\r\n", Charset::kUtf8},
      {"last line without CR", "Hello\r\001CHRS: LATIN-9", Charset::kLatin9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CharsetOfText(c.text), c.expected);
  }
}

TEST(CharsetLine, WritesTheIdentifierAndLevelOfEachSet) {
  struct Case {
    Charset set;
    std::string_view line;
  };
  // The expected lines are written out in full, so that a wrong name or level in the table of sets
  // shows up here. Macintosh is written as CP10000 and not as MAC, and UTF-8 is the one set with
  // level 4.
  const Case cases[] = {
      {Charset::kCp437, "\001CHRS: CP437 2"},    {Charset::kCp850, "\001CHRS: CP850 2"},
      {Charset::kCp852, "\001CHRS: CP852 2"},    {Charset::kCp865, "\001CHRS: CP865 2"},
      {Charset::kCp866, "\001CHRS: CP866 2"},    {Charset::kCp1250, "\001CHRS: CP1250 2"},
      {Charset::kCp1251, "\001CHRS: CP1251 2"},  {Charset::kCp1252, "\001CHRS: CP1252 2"},
      {Charset::kLatin1, "\001CHRS: LATIN-1 2"}, {Charset::kLatin2, "\001CHRS: LATIN-2 2"},
      {Charset::kLatin5, "\001CHRS: LATIN-5 2"}, {Charset::kLatin9, "\001CHRS: LATIN-9 2"},
      {Charset::kKoi8R, "\001CHRS: KOI8-R 2"},   {Charset::kKoi8U, "\001CHRS: KOI8-U 2"},
      {Charset::kMac, "\001CHRS: CP10000 2"},    {Charset::kUtf8, "\001CHRS: UTF-8 4"},
  };
  // Ties the table to the enumeration: when the number of sets changes, this fails until the table
  // has as many rows.
  ASSERT_EQ(std::size(cases), kCharsetCount);
  for (const Case& c : cases) {
    // The first character is the 01h byte, left out of the trace.
    SCOPED_TRACE(std::string(c.line.substr(1)));
    EXPECT_EQ(ChrsLine(c.set), c.line);
    // What is written is read back as the same set.
    EXPECT_EQ(CharsetOfLine(ChrsLine(c.set)), c.set);
  }
}

}  // namespace
}  // namespace charset
