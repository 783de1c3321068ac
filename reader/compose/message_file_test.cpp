/*
 * Writes a shown message to a file with WriteMessageToFile and compares the bytes, for a CP437
 * message and one in CP866, each with and without UTF-8 output. ShownState fills the rows, their
 * count and the line kinds by hand, while the CP866 test lets AssembleTextLines set up the text.
 * The progress calls, the create and append modes and the error status are checked as well.
 */
#include "reader/compose/message_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/compose/test_support.h"
#include "reader/echo/message_text.h"
#include "reader/echo/shown_rows.h"

namespace compose {
namespace {

using hudson::testing::RecordingProgress;
using testing::FileText;
using testing::TempDir;

// A shown echo message with hidden information on: the header block, a
// control line, two text lines (one with CP437 letters) and an empty one.
std::unique_ptr<reader::ReaderState> ShownState() {
  auto s = std::make_unique<reader::ReaderState>();
  s->ViewMode = reader::vmEchoMessage;
  const std::vector<std::string> lines = {"From   : Henk Bakkerveen (2:280/1)",
                                          "To     : All",
                                          "Subject: Welcome",
                                          std::string(5, '\xC4'),
                                          "MSGID: 2:280/1 12345678",
                                          "Gr\x81\xE1 Gott",
                                          "",
                                          "--- "};
  for (std::size_t i = 0; i < lines.size(); ++i) s->RowTables[reader::vmEchoMessage][i] = lines[i];
  s->RowCount[reader::vmEchoMessage] = static_cast<uint16_t>(lines.size());
  // Row 4 is the first text line after the four header rows and the only one expected with "@" in
  // front. The kinds are indexed by display line, like the rows.
  s->LineKind[4] = reader::lkHidden;
  s->LineKind[5] = reader::lkNormal;
  s->LineKind[6] = reader::lkNormal;
  s->LineKind[7] = reader::lkNormal;
  s->LineKind[2] = reader::lkHidden;  // left over from an earlier message: the header has no kind
  return s;
}

// The file for ShownState outside a UTF-8 locale: the rows' bytes unchanged, each ended by LF. The
// "Subject" line has no "@" although its kind says hidden, because kinds count only from row 4 on.
const std::string kCp437Body =
    "\x0C\n"
    "From   : Henk Bakkerveen (2:280/1)\n"
    "To     : All\n"
    "Subject: Welcome\n"
    "\xC4\xC4\xC4\xC4\xC4\n"
    "@MSGID: 2:280/1 12345678\n"
    "Gr\x81\xE1 Gott\n"
    "\n"
    "--- \n";

TEST(MessageToFile, FormFeedHeaderBlockAndMarkedControlLines) {
  TempDir dir;
  auto state = ShownState();
  RecordingProgress progress;
  const std::string path = dir.File("out.txt");
  ASSERT_TRUE(WriteMessageToFile(path, OutputMode::kCreate, *state, false, progress).ok());
  EXPECT_EQ(FileText(path), kCp437Body);
  // The box is opened with the last row's index, not the number of rows: 7 for eight rows. Then
  // comes one step for each row, 0 to 7, and the close.
  EXPECT_EQ(progress.events, (std::vector<std::string>{"Message to file 7", "0", "1", "2", "3", "4",
                                                       "5", "6", "7", "close"}));
}

TEST(MessageToFile, Utf8ForAUtf8Locale) {
  TempDir dir;
  auto state = ShownState();
  reader::NoProgress progress;
  const std::string path = dir.File("out.txt");
  ASSERT_TRUE(WriteMessageToFile(path, OutputMode::kCreate, *state, true, progress).ok());
  const std::string text = FileText(path);
  EXPECT_EQ(text.substr(0, 2), "\x0C\n");  // the form feed stays a form feed
  // The rule's C4h bytes become "─", three bytes each in UTF-8.
  EXPECT_NE(text.find("\n─────\n"), std::string::npos);
  EXPECT_NE(text.find("\nGrüß Gott\n"), std::string::npos);

  // The reply marks of the rule line are written as the glyphs they show, a
  // tab in the text stays a tab.
  state->RowTables[reader::vmEchoMessage][3] = "\xC4\x11 12\x10\xC4";
  // Row 3 lies in the header block and row 6 in the text; the same conversion applies to both.
  state->RowTables[reader::vmEchoMessage][6] = "a\tb";
  // Creating the file again replaces the first output, so the searches below see only the changed
  // rows.
  ASSERT_TRUE(WriteMessageToFile(path, OutputMode::kCreate, *state, true, progress).ok());
  EXPECT_NE(FileText(path).find("\n─◄ 12►─\n"), std::string::npos) << FileText(path);
  EXPECT_NE(FileText(path).find("\na\tb\n"), std::string::npos);
}

TEST(MessageToFile, CreateReplacesAndAppendAddsAfterTheFormFeed) {
  TempDir dir;
  auto state = ShownState();
  reader::NoProgress progress;
  const std::string path = dir.File("out.txt");
  hudson::testing::WriteFileText(path, "earlier text\n");
  // Appending must keep the earlier text and start with the form feed line, which marks where the
  // added message begins.
  ASSERT_TRUE(WriteMessageToFile(path, OutputMode::kAppend, *state, false, progress).ok());
  EXPECT_EQ(FileText(path), "earlier text\n" + kCp437Body);
  ASSERT_TRUE(WriteMessageToFile(path, OutputMode::kCreate, *state, false, progress).ok());
  EXPECT_EQ(FileText(path), kCp437Body);
}

TEST(MessageToFile, FileThatCannotBeWrittenIsReported) {
  auto state = ShownState();
  reader::NoProgress progress;
  // The two paths fail at different points: the first cannot be opened, while /dev/full opens but
  // refuses the bytes, so its error comes up only in writing or closing. Both must name the file.
  for (const char* path : {"/no/such/dir/out.txt", "/dev/full"}) {
    SCOPED_TRACE(path);
    base::Status status = WriteMessageToFile(path, OutputMode::kAppend, *state, false, progress);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find(path), std::string::npos) << status.message();
  }
}

TEST(MessageToFile, Cp866MessageAsShownOrInItsOwnSet) {
  TempDir dir;
  reader::NoProgress progress;
  const std::string path = dir.File("out.txt");
  auto state = std::make_unique<reader::ReaderState>();
  state->ViewMode = reader::vmEchoMessage;
  // "Привет, мир" and "НК" (8Dh 8Ah) in CP866.
  const std::string cp866 = "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0 \x8D\x8A";
  hudson::testing::RecordingReporter reporter;
  // The CHRS control line tells which set the text is in, so the rows are decoded to UTF-8 and
  // marked as CP866. It is not among the expected lines, as hidden lines are off here. "\x01"
  // stands apart because the "C" after it would be read as a hexadecimal digit.
  ASSERT_TRUE(echo::AssembleTextLines(*state, reader::vmEchoMessage,
                                      "\x01"
                                      "CHRS: CP866 2\r" +
                                          cp866 + "\r",
                                      {}, reporter));
  echo::ShownRows rows(charset::Charset::kCp866);
  // The row joins two sources: the label is the program's own text, in CP437, and the rest is in
  // the message's set. Both become UTF-8 before they are joined.
  state->RowTables[reader::vmEchoMessage][0] = rows.OfProgram("From   : ") + rows.OfMessage(cp866);
  // Rows 1 and 2 stay empty, which gives the two empty lines before the rule in the expected
  // output.
  state->RowTables[reader::vmEchoMessage][3] = rows.OfProgram("\xC4\xC4");
  struct Case {
    bool utf8;
    std::string written;
  };
  // Without UTF-8 the rows are encoded back to CP866 and must give the original bytes, 8Dh and 8Ah
  // included, which are letters here and not soft returns. The rule is C4h again, since CP866 has
  // "─" at the same place as CP437.
  const Case cases[] = {
      {true, "\x0C\nFrom   : Привет, мир НК\n\n\n──\nПривет, мир НК\n"},
      {false, "\x0C\nFrom   : " + cp866 + "\n\n\n\xC4\xC4\n" + cp866 + "\n"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteMessageToFile(path, OutputMode::kCreate, *state, c.utf8, progress).ok());
    EXPECT_EQ(FileText(path), c.written) << c.utf8;
  }
}

}  // namespace
}  // namespace compose
