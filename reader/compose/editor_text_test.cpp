/*
 * Checks the two conversions and the line-end repair on literal bytes, then runs the whole trip
 * through the editor on a real file. In the trip a function stands in for the editor between
 * HandToEditor and TakeFromEditor, and each case states the result, the bytes left in the file and
 * the set they are in.
 */
#include "reader/compose/editor_text.h"

#include <gtest/gtest.h>

#include "reader/compose/test_support.h"
#include "reader/compose/work_file.h"

namespace compose {
namespace {

using testing::FileText;
using testing::TempDir;

// Each pair is checked in both directions, so these cases may hold only characters that CP437 has;
// those that get lost are in the next test.
TEST(EditorText, CodePageAndUtf8BothWays) {
  struct Case {
    const char* name;
    std::string cp437;
    std::string utf8;
  };
  const Case cases[] = {
      {"ASCII and line ends stay", "Hi\r\n\tx\x01", "Hi\r\n\tx\x01"},
      {"letters", "M\x81sli \x84\x94\x9A", "M\xC3\xBCsli \xC3\xA4\xC3\xB6\xC3\x9C"},
      {"box drawing", "\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
      {"the version byte", "1.10\xE1", "1.10\xC3\x9F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cp437TextToUtf8(c.cp437), c.utf8);
    EXPECT_EQ(Utf8TextToCp437(c.utf8), c.cp437);
  }
  // Every byte comes back as itself.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Holds only while the two mappings are exact inverses for 80h..FFh; two bytes shown as one
  // character would fail here.
  EXPECT_EQ(Utf8TextToCp437(Cp437TextToUtf8(all)), all);
}

TEST(EditorText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp437;
  };
  // The decoder moves on by one byte after a failure. In "a", C3h, "z", FFh the C3h gives "?", the
  // "z" is then read as plain ASCII and FFh gives the second "?". A three-byte character cut after
  // two bytes gives two.
  const Case cases[] = {
      {"euro sign", "5 \xE2\x82\xAC", "5 ?"},
      {"emoji (4 bytes)", "\xF0\x9F\x98\x80!", "?!"},
      {"a smiley glyph does not become a control byte", "\xE2\x98\xBA", "?"},
      {"broken sequence: each byte", "a\xC3z\xFF", "a?z?"},
      {"cut at the end", "a\xE2\x95", "a??"},
      {"overlong form", "\xC0\xAF", "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8TextToCp437(c.utf8), c.cp437);
  }
}

TEST(EditorText, LinuxLineEndsBecomeCrLf) {
  EXPECT_EQ(WithCrLfLineEnds("a\nb\r\nc\n\n"), "a\r\nb\r\nc\r\n\r\n");
  // Covers both edges: an LF with no byte before it gains its CR, and a text that ends in a lone
  // CR gets nothing added.
  EXPECT_EQ(WithCrLfLineEnds("\nx\r"), "\r\nx\r");
  // A last line the editor saved without a line end is still a line: the
  // viewers show only lines that end.
  EXPECT_EQ(WithCrLfLineEnds("a\nlast words"), "a\r\nlast words\r\n");
  EXPECT_EQ(WithCrLfLineEnds(""), "");
}

// The editor is played by a function that changes the file.
struct EditCase {
  const char* name;
  bool utf8;
  // Runs after the handover, so it may also check the bytes the editor is given before it changes
  // them.
  std::function<void(const std::string& path)> edit;
  bool written;
  std::string stored;                               // the file afterwards; unused when it is gone
  charset::Charset set = charset::Charset::kCp437;  // the set it is stored in
};

TEST(EditorText, WrittenOnlyWhenThereNotEmptyAndChanged) {
  // The 81h is u umlaut in CP437 and C3h BCh in UTF-8, so a UTF-8 handover changes the file. "Left
  // alone in UTF-8" therefore passes only if the comparison uses the converted bytes and the file
  // is turned back to 81h.
  const std::string prepared = " PS> M\x81sli\r\n";
  const EditCase cases[] = {
      {"left alone", false, [](const std::string&) {}, false, prepared},
      {"left alone in UTF-8", true, [](const std::string&) {}, false, prepared},
      {"removed", false, [](const std::string& p) { std::remove(p.c_str()); }, false, ""},
      {"emptied", false, [](const std::string& p) { (void)WriteWorkFile(p, ""); }, false, ""},
      {"same length, one letter changed", false,
       [](const std::string& p) { (void)WriteWorkFile(p, " PS> M\x81sLi\r\n"); }, true,
       " PS> M\x81sLi\r\n"},
      {"typed in UTF-8, stored in the code page", true,
       [](const std::string& p) {
         // The editor sees the quote as UTF-8 and saves with a Linux line end.
         EXPECT_EQ(FileText(p), " PS> M\xC3\xBCsli\r\n");
         (void)WriteWorkFile(p, " PS> M\xC3\xBCsli\r\nGr\xC3\xBC\xC3\x9F\x65\n");
       },
       true, " PS> M\x81sli\r\nGr\x81\xE1\x65\r\n"},
      {"typed beyond the code page, stored in UTF-8", true,
       [](const std::string& p) {
         (void)WriteWorkFile(p, " PS> M\xC3\xBCsli\r\nGr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC\n");
       },
       true, " PS> M\xC3\xBCsli\r\nGr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC\r\n",
       charset::Charset::kUtf8},
      {"a byte-order mark is dropped", true,
       [](const std::string& p) {
         (void)WriteWorkFile(p, "\xEF\xBB\xBF PS> M\xC3\xBCsli\r\nOk\n");
       },
       true, " PS> M\x81sli\r\nOk\r\n"},
      {"no UTF-8: read as Latin-1", true,
       [](const std::string& p) {
         // An editor of a Latin-1 setup: \xFC is u umlaut, \xA4 the currency sign.
         (void)WriteWorkFile(p, " PS> M\xFCsli\r\n\xA4\n");
       },
       true, " PS> M\xC3\xBCsli\r\n\xC2\xA4\r\n", charset::Charset::kUtf8},
      {"saved without a line end after the last line", false,
       [](const std::string& p) { (void)WriteWorkFile(p, " PS> M\x81sli\r\nBye"); }, true,
       " PS> M\x81sli\r\nBye\r\n"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so a file removed or emptied in one does not reach the next.
    TempDir dir;
    const std::string path = dir.File("TEMPIE");
    ASSERT_TRUE(WriteWorkFile(path, prepared).ok());
    // With the default original set and no fields, the edited body alone decides between CP437 and
    // UTF-8.
    base::Result<EditorHandoff> handoff = HandToEditor(path, c.utf8);
    ASSERT_TRUE(handoff.ok());
    c.edit(path);
    base::Result<bool> written = TakeFromEditor(*handoff);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, c.written);
    // Checked for the removed file too, where the handoff still has its initial CP437.
    EXPECT_EQ(handoff->stored, c.set);
    // Skips the removed and the emptied file. The cases left alone are not written either, but
    // their `stored` equals `prepared`, so their bytes are checked.
    if (c.written || c.stored == prepared) {
      EXPECT_EQ(FileText(path), c.stored);
    }
  }
}

}  // namespace
}  // namespace compose
