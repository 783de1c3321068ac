/*
 * Compares the body work file of a forwarded message with the expected text, and checks how a
 * stored text is split into lines. ShownState builds a reader state with a message on screen,
 * Shown gives the header fields, and Framed gives the whole file expected for the two. Most tests
 * run PrepareForwardBody into a temporary folder and read the file back. The three helpers share
 * their values, so a name, date or area row changed in one must be changed in Framed too.
 */
#include "reader/compose/forward_body.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/compose/test_support.h"
#include "reader/echo/area_rows.h"

namespace compose {
namespace {

using testing::FileText;
using testing::PointState;
using testing::TempDir;

// A copy of the text, not a use of kForwardSeparator, so a change to the constant in the header
// makes the comparisons here fail.
const std::string kSeparator =
    " > ===========================================================================<";

// The fields are plain ASCII and read the same in CP437 and CP866; the UTF-8 test replaces WhoFrom
// to get bytes that differ between the two.
hudson::MessageHeader Shown() {
  hudson::MessageHeader h;
  h.WhoFrom.Set("Henk Bakkerveen");
  h.WhoTo.Set("All");
  h.Subject.Set("Welcome");
  h.PostDate.Set("03-07-95");
  h.PostTime.Set("09:05");
  return h;
}

// The shown message: the four header lines, then `text` with its kinds.
std::unique_ptr<reader::ReaderState> ShownState(
    const std::vector<std::pair<std::string, uint8_t>>& text) {
  auto s = std::make_unique<reader::ReaderState>(PointState());
  s->Config.HeaderLineCount = 1;
  s->Config.HeaderLines[0].Assign("Hello %To,");
  // The forward takes its area name from this row. The two leading blanks belong to the list's
  // layout, and Framed expects the name without them.
  s->RowTables[reader::vmAreaList][0] = "  LOCAL.CHAT Local chat area";
  // The header rows have text of their own, so that one of them slipping into the forward would
  // break the comparison of the whole file.
  for (int i = 0; i < 4; ++i)
    s->RowTables[reader::vmEchoMessage][i] = "header " + std::to_string(i);
  int n = 4;
  for (const auto& [line, kind] : text) {
    s->RowTables[reader::vmEchoMessage][n] = line;
    // The kind is stored under the display line's index, not the text line's: the first text line
    // has its kind at 4.
    s->LineKind[n] = kind;
    ++n;
  }
  s->RowCount[reader::vmEchoMessage] = static_cast<uint16_t>(n);
  return s;
}

// `text_lines` must bring a CR LF for each of its lines, since the closing separator is joined
// directly to it; an empty string puts that separator right after the empty line. "%To" is
// expected unexpanded, as this step copies the HeaderLines without filling them in.
std::string Framed(const std::string& text_lines) {
  return "Hello %To,\r\n"
         "\r\n" +
         kSeparator + "\r\n" +
         " > Original area   : LOCAL.CHAT Local chat area\r\n"
         " > Original from   : Henk Bakkerveen\r\n"
         " > Original to     : All\r\n"
         " > Original subject: Welcome\r\n"
         " > Original date   : 03-07-95 09:05\r\n" +
         kSeparator + "\r\n" + "\r\n" + text_lines + kSeparator + "\r\n" + "\r\n";
}

TEST(ForwardBody, FramedOriginalThenTheTextFromItsFirstLine) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, uint8_t>> text;
    std::string expected_text;
  };
  // The hidden lines stand first and last in their case, so leaving them out must not take a
  // neighbouring line along or leave an empty line behind. With no text at all the frame is still
  // written.
  const Case cases[] = {
      {"a whole message, quotes as they are",
       {{"Hello all,", reader::lkNormal},
        {" HB> quoted", reader::lkQuoted},
        {"", reader::lkNormal},
        {"--- ", reader::lkNormal}},
       "Hello all,\r\n HB> quoted\r\n\r\n--- \r\n"},
      {"one text line", {{"Only line", reader::lkNormal}}, "Only line\r\n"},
      {"two text lines",
       {{"First", reader::lkNormal}, {"Second", reader::lkNormal}},
       "First\r\nSecond\r\n"},
      {"control lines shown by the switch are left out",
       {{"MSGID: 2:280/1 12345678", reader::lkHidden},
        {"Text", reader::lkNormal},
        {"PID: x", reader::lkHidden}},
       "Text\r\n"},
      {"no text at all", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto state = ShownState(c.text);
    const std::string path = dir.File("TEMPIE");
    // An assertion, because without the file there is nothing to compare; a failure here ends the
    // whole test, the later cases included.
    ASSERT_TRUE(PrepareForwardBody(path, *state, Shown()).ok());
    EXPECT_EQ(FileText(path), Framed(c.expected_text));
  }
}

// The "Original area" line names the area by its tag and description, as
// the area list shows them, whatever the row holds after them.
TEST(ForwardBody, OriginalAreaIsTheTagAndDescriptionOnly) {
  reader::AreaRecord counts;
  counts.UnreadCount = 5;
  counts.ReadCount = 0;
  counts.DeletedCount = 0;
  // The row the configuration builds, its text padded to the count column.
  const std::string configured = "  LOCAL.CHAT Local chat area" + std::string(47, ' ') + " 105";
  // 73 characters: two blanks, the tag with its blank (11) and 60 letters. The expected name stops
  // where the text columns end; that width counts from the start of the row, so 2 is taken off
  // once the leading blanks are gone.
  const std::string long_name = "  LOCAL.CHAT " + std::string(60, 'x');
  struct Case {
    const char* name;
    std::string row;
    std::string expected;
  };
  // The configured row has 28 characters of text and 47 blanks, so its count starts after column
  // 75; neither padding nor count may reach the forward. The empty row is shorter than the two
  // blanks that are cut off, and must give an empty name.
  const Case cases[] = {
      {"a row with its count columns", echo::BuildAreaRow(configured, counts),
       "LOCAL.CHAT Local chat area"},
      {"a row as the configuration first builds it", configured, "LOCAL.CHAT Local chat area"},
      {"a description that fills the text columns", echo::BuildAreaRow(long_name, counts),
       long_name.substr(2, echo::kAreaRowTextWidth - 2)},
      {"an empty row", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto state = ShownState({});
    state->RowTables[reader::vmAreaList][0] = c.row;
    const std::string path = dir.File("TEMPIE");
    ASSERT_TRUE(PrepareForwardBody(path, *state, Shown()).ok());
    // The line is searched for with the line ends on both sides, so blanks or counts left after
    // the name would make the test fail.
    EXPECT_NE(FileText(path).find("\r\n > Original area   : " + c.expected + "\r\n"),
              std::string::npos)
        << FileText(path);
  }
}

// A message in another set than CP437 is forwarded in UTF-8: its rows as
// shown, its header fields decoded from its set, the program's own texts
// converted from CP437, so that the editor and the stored copy keep every
// character.
TEST(ForwardBody, AMessageInAnotherSetIsForwardedInUtf8) {
  TempDir dir;
  // The row is UTF-8 already, although the next line sets CP866: RowCharset names the set the
  // message was written in, not the encoding of its rows.
  auto state = ShownState({{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", reader::lkNormal}});
  state->RowCharset[reader::vmEchoMessage] = charset::Charset::kCp866;
  // In CP437 81h is "ü" and E1h is "ß". The literal is split because the "e" would otherwise be
  // read as one more digit of the hexadecimal escape.
  state->Config.HeaderLines[0].Assign(
      "Gr\x81\xE1"
      "e %To,");
  hudson::MessageHeader shown = Shown();
  // Unlike the rows, a header field still holds the message's own bytes, so it has to be decoded
  // with the message's set.
  shown.WhoFrom.Set("\x88\xA2\xA0\xAD");  // Иван in CP866
  const std::string path = dir.File("TEMPIE");
  ASSERT_TRUE(PrepareForwardBody(path, *state, shown).ok());
  const std::string text = FileText(path);
  // The header line is converted from CP437 (81h to C3h BCh), not from the message's set, in which
  // the same bytes are Cyrillic letters.
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "Gr\xC3\xBC\xC3\x9F"
            "e %To,");
  EXPECT_NE(text.find(" > Original from   : \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n" + kSeparator),
            std::string::npos)
      << text;
}

TEST(ForwardBody, StoredTextLinesAreTheLinesAsPosted) {
  struct Case {
    const char* name;
    std::string text;
    charset::Charset set;
    std::vector<std::string> expected;
  };
  // A LF ends a line of its own unless it follows a CR: "Four\n\nSix" gives an empty line,
  // "Two\r\nThree" does not. A control line goes together with its CR, so of the "\r\r" after the
  // MSGID only the second leaves an empty line. Soft returns are tied to CP437 because 8Dh and 8Ah
  // are letters in CP866.
  const Case cases[] = {
      {"CR ends a line, a LF after it is part of the end",
       "One\rTwo\r\nThree\nFour\n\nSix\r",
       charset::Charset::kCp437,
       {"One", "Two", "Three", "Four", "", "Six"}},
      {"control lines are left out, an empty line kept",
       "\x01MSGID: 2:280/5 1\r\rText\r\x01PID: x\r",
       charset::Charset::kCp437,
       {"", "Text"}},
      {"soft returns of a CP437 text are dropped",
       "Wrapped\x8D here\x8A\r",
       charset::Charset::kCp437,
       {"Wrapped here"}},
      {"a last line without its end is kept", "A\rB", charset::Charset::kCp437, {"A", "B"}},
      {"another set is decoded to UTF-8",
       "\x8F\xE0\xA8\xA2\xA5\xE2\r",
       charset::Charset::kCp866,
       {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}},
      {"no text", "", charset::Charset::kCp437, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredTextLines(c.text, c.set), c.expected);
  }
}

// With the stored text the forward carries all of it, not the lines shown.
TEST(ForwardBody, StoredTextReplacesTheShownLines) {
  TempDir dir;
  // The shown row differs from the stored text, so the comparison fails if the row is used instead
  // of, or along with, the stored text.
  auto state = ShownState({{"Shown", reader::lkNormal}});
  const std::string stored = "Stored one\rStored two\r";
  const std::string path = dir.File("TEMPIE");
  ASSERT_TRUE(PrepareForwardBody(path, *state, Shown(), &stored).ok());
  EXPECT_EQ(FileText(path), Framed("Stored one\r\nStored two\r\n"));
}

TEST(ForwardBody, WorkFileErrorNamesTheFile) {
  auto state = ShownState({});
  // The folder does not exist, so the work file cannot be created; the message must carry the full
  // path.
  base::Status status = PrepareForwardBody("/no/such/dir/TEMPIE", *state, Shown());
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message().find("/no/such/dir/TEMPIE"), std::string::npos);
}

}  // namespace
}  // namespace compose
