/*
 * Compares whole work files byte by byte with the expected text, so that a changed line end, blank
 * or order of parts fails a test. Most cases go through the Prepare functions of echo_bodies,
 * which chain the writers of body_file. PointState gives the configuration and areas, and
 * ShowMessage and ShownHeader add a shown message where a reply or a re-edit needs one. Expected
 * texts are CP437 bytes, such as 81h for the u with two dots.
 */
#include "reader/compose/body_file.h"

#include <gtest/gtest.h>

#include "reader/compose/echo_bodies.h"
#include "reader/compose/test_support.h"
#include "reader/compose/work_file.h"

namespace compose {
namespace {

using testing::FileText;
using testing::PointState;
using testing::TempDir;

TEST(BodyFile, NewMessageGoldenBytes) {
  TempDir dir;
  reader::ReaderState s = PointState();
  s.Config.HeaderLines[0].Assign("Hello %To,");  // header lines expand no macro
  s.Config.HeaderLineCount = 1;
  s.Config.FooterLines[0].Assign("-- Elin");
  s.Config.FooterCount = 1;
  const std::string path = dir.File("TEMPIE");
  ASSERT_TRUE(PrepareNewMessageBody(path, s).ok());
  // The three empty lines after the header text come from AppendEmptyLines; the one after the
  // footer comes from AppendTearAndOrigin, which is why it is still there below without a footer.
  EXPECT_EQ(FileText(path),
            "Hello %To,\r\n"
            "\r\n\r\n\r\n"
            "-- Elin\r\n"
            "\r\n"
            "--- ZOLT 1.10\xE1\r\n"
            " * Origin: A test point (2:280/1.7)\r\n");

  // Without header or footer lines; the second area has origin 0 (empty)
  // and address 2.
  s.Config.HeaderLineCount = s.Config.FooterCount = 0;
  // Row 1 opens AreaTable[2], as OpenArea adds one to the cursor row. Writing to the same path
  // again also shows that the old content is replaced, not appended to.
  s.CurrentRow[reader::vmAreaList] = 1;
  ASSERT_TRUE(PrepareNewMessageBody(path, s).ok());
  EXPECT_EQ(FileText(path),
            "\r\n\r\n\r\n"
            "\r\n"
            "--- ZOLT 1.10\xE1\r\n"
            " * Origin:  (2:280/99)\r\n");
}

// The shown message as the viewer leaves it: four header lines, a control
// line shown as hidden information, the text, tearline and origin.
void ShowMessage(reader::ReaderState& s) {
  // Rows 0 to 3 are the header, row 4 is the control line and the text starts at row 5. The tests
  // below rely on these positions.
  const std::vector<std::string> lines = {"From   : Peter Smith",
                                          "To     : All",
                                          "Subject: Apples",
                                          "\xC4\xC4 1 ",
                                          "MSGID: 2:280/5 0badcafe",
                                          "Hi all,",
                                          "   indented",
                                          " JD> an older quote",
                                          "",
                                          "M\x81sli is good.",
                                          "--- other 1.0",
                                          " * Origin: far (2:280/5)"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    s.RowTables[reader::vmEchoMessage][i] = lines[i];
    s.LineKind[i] = reader::lkNormal;
  }
  // The mark has to follow the loop, which sets each row to lkNormal. The line is also kept in
  // HiddenLines, without its 01h byte, because PrepareEditBody asks HiddenLineUsed and not the row
  // kinds whether there were control lines.
  s.LineKind[4] = reader::lkHidden;
  s.HiddenLines[0] = lines[4];
  s.HiddenLineUsed[0] = true;
  s.RowCount[reader::vmEchoMessage] = static_cast<uint16_t>(lines.size());
}

// The sender's name feeds both the template macros (%From, %FirstFrom) and the quote initials:
// "Peter Smith" gives "PS".
hudson::MessageHeader ShownHeader() {
  hudson::MessageHeader h;
  h.WhoFrom.Set("Peter Smith");
  h.WhoTo.Set("All");
  h.PostDate.Set("12-05-93");
  h.PostTime.Set("14:30");
  return h;
}

TEST(BodyFile, ReplyGoldenBytes) {
  TempDir dir;
  reader::ReaderState s = PointState();
  s.Config.ReplyLines[0].Assign("On %Date %Time, %FirstFrom wrote to %FirstTo:");
  s.Config.ReplyLines[1].Assign("Hello %From!");
  s.Config.ReplyCount = 2;
  s.Config.QuoteInitials = true;
  ShowMessage(s);
  const std::string path = dir.File("TEMPIE");
  ASSERT_TRUE(PrepareReplyBody(path, s, ShownHeader()).ok());
  // The hidden MSGID row is not quoted, and the quote ends before the other program's tearline
  // since to_last_line is left false. A line already quoted keeps its initials and gets one more
  // mark, " JD>" becoming " JD>>", while the leading blanks of "   indented" are dropped.
  EXPECT_EQ(FileText(path),
            "On 12-05-93 14:30, Peter wrote to All:\r\n"
            "Hello Peter Smith!\r\n"
            "\r\n"
            " PS> Hi all,\r\n"
            " PS> indented\r\n"
            " JD>> an older quote\r\n"
            "\r\n"
            " PS> M\x81sli is good.\r\n"
            "\r\n"
            "--- ZOLT 1.10\xE1\r\n"
            " * Origin: A test point (2:280/1.7)\r\n");
}

TEST(BodyFile, EditBodyStartsAtTheFirstTextLineWithoutControlLines) {
  TempDir dir;
  reader::ReaderState s = PointState();
  ShowMessage(s);
  const std::string path = dir.File("TEMPIE");
  ASSERT_TRUE(PrepareEditBody(path, s).ok());
  // The old tearline and origin stay because a re-edit appends no tail of its own. The message has
  // control lines, yet nothing is cut after them, as its first text line is not empty.
  EXPECT_EQ(FileText(path),
            "Hi all,\r\n   indented\r\n JD> an older quote\r\n\r\nM\x81sli is good.\r\n"
            "--- other 1.0\r\n * Origin: far (2:280/5)\r\n");

  // Hidden lines off: the empty line after the control lines is theirs and
  // is left out; without control lines a leading empty line is text.
  for (bool control_lines : {true, false}) {
    SCOPED_TRACE(control_lines);
    s.RowTables[reader::vmEchoMessage][4] = "";
    s.RowTables[reader::vmEchoMessage][5] = "Body";
    // With each row normal, ShownTextLines returns an empty line and "Body" in both passes, so
    // HiddenLineUsed[0] alone decides whether the empty line is removed.
    s.LineKind.fill(reader::lkNormal);
    s.RowCount[reader::vmEchoMessage] = 6;
    s.HiddenLineUsed[0] = control_lines;
    ASSERT_TRUE(PrepareEditBody(path, s).ok());
    EXPECT_EQ(FileText(path), control_lines ? "Body\r\n" : "\r\nBody\r\n");
  }

  // The crosspost notes of a crossposted copy are left out with the empty
  // line after them; such a line further down is text.
  s.RowTables[reader::vmEchoMessage][4] = " * Crossposted in LOCAL.CHAT";
  s.RowTables[reader::vmEchoMessage][5] = " * Crossposted in demo.test";
  s.RowTables[reader::vmEchoMessage][6] = "";
  s.RowTables[reader::vmEchoMessage][7] = "Body";
  s.RowTables[reader::vmEchoMessage][8] = " * Crossposted in quoted";
  s.RowCount[reader::vmEchoMessage] = 9;
  // The last pass of the loop left this flag false; without setting it again the empty line after
  // the notes would be kept as text.
  s.HiddenLineUsed[0] = true;
  ASSERT_TRUE(PrepareEditBody(path, s).ok());
  // The search for notes stops at the first line that is none, here the empty row 6, so rows 4 and
  // 5 go and row 8 is never reached.
  EXPECT_EQ(FileText(path), "Body\r\n * Crossposted in quoted\r\n");
}

TEST(BodyFile, WriteErrorsNameTheFileAndTheReason) {
  // /dev/full takes the open but refuses every byte.
  reader::ReaderState s = PointState();
  // PrepareNewMessageBody returns the status of the first step that fails and skips the later
  // ones.
  base::Status status = PrepareNewMessageBody("/dev/full", s);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Cannot write /dev/full: No space left on device");
  // Here the open itself fails, so the text says "create" where a refused byte gives "write".
  status = WriteHeaderLines("/no/such/dir/TEMPIE", s.Config);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Cannot create /no/such/dir/TEMPIE: No such file or directory");
}

}  // namespace
}  // namespace compose
