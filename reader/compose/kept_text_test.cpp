/*
 * Runs KeepUnsentText in temporary folders with a fixed time, so that file names and bytes can be
 * compared exactly. The cases cover names already taken, the choice between CP437 and UTF-8, a
 * link in the way and a missing folder.
 */
#include "reader/compose/kept_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "reader/compose/test_support.h"

namespace compose {
namespace {

using testing::FileText;
using testing::TempDir;

// Month, day and time parts have one digit each, so the names also show the padding with zeros.
constexpr os::LocalTime kNow{2026, 3, 4, 7, 8, 9};

TEST(KeptText, OneFileEachNamedByTheTimeInTheFormTheUserEdits) {
  TempDir dir;
  // The heading and body are CP437 by default (81h is "ü", E1h is "ß"), and the last line has no
  // end, so the file must gain one.
  const UnsentText text{{"To: All", "Subject: Gr\x81\xE1"}, "M\x81sli\r\nline two\r\nend"};
  struct Case {
    bool utf8;
    const char* name;
    std::string bytes;
  };
  // The cases share one folder and one time, so their order matters: each finds the earlier names
  // taken and gets the next number.
  const Case cases[] = {
      {false, "ZOLT-20260304-070809.TXT",
       "To: All\nSubject: Gr\x81\xE1\n\nM\x81sli\nline two\nend\n"},
      {true, "ZOLT-20260304-070809-2.TXT",
       "To: All\nSubject: Gr\xC3\xBC\xC3\x9F\n\nM\xC3\xBCsli\nline two\nend\n"},
      {false, "ZOLT-20260304-070809-3.TXT",
       "To: All\nSubject: Gr\x81\xE1\n\nM\x81sli\nline two\nend\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::Result<std::string> kept = KeepUnsentText(dir.path(), kNow, text, c.utf8);
    ASSERT_TRUE(kept.ok()) << kept.status().message();
    EXPECT_EQ(*kept, dir.File(c.name));
    EXPECT_EQ(FileText(*kept), c.bytes);
  }
}

// A text not all CP437 keeps its characters: its heading (the dialog's
// fields, UTF-8) and its body (in the set it was stored in) are written in
// UTF-8 whatever the locale; one that is all CP437 is written as before.
TEST(KeptText, ATextBeyondCp437IsKeptInUtf8) {
  struct Case {
    const char* name;
    UnsentText text;
    bool utf8;
    std::string bytes;
  };
  const std::string subject = "Subject: \xD0\xAF";  // Я
  // The first two cases must come out in UTF-8 although the locale is not, because Cyrillic has no
  // bytes in CP437. The last goes the other way: its UTF-8 heading fits CP437, so C3h BCh becomes
  // 81h and matches the body.
  const Case cases[] = {
      {"a CP866 body",
       {{"To: All"}, "\x8F\xE0\xA8\xA2\xA5\xE2\r\n", charset::Charset::kCp866, true},
       false,
       "To: All\n\n\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n"},
      {"a Cyrillic subject",
       {{subject}, "Text\r\n", charset::Charset::kCp437, true},
       false,
       subject + "\n\nText\n"},
      {"a UTF-8 body",
       {{"To: All"}, "5 \xE2\x82\xAC\r\n", charset::Charset::kUtf8, true},
       true,
       "To: All\n\n5 \xE2\x82\xAC\n"},
      {"all CP437 in a UTF-8 heading",
       {{"Subject: Gr\xC3\xBC\xC3\x9F"}, "M\x81sli\r\n", charset::Charset::kCp437, true},
       false,
       "Subject: Gr\x81\xE1\n\nM\x81sli\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps the time's first name free.
    TempDir dir;
    base::Result<std::string> kept = KeepUnsentText(dir.path(), kNow, c.text, c.utf8);
    ASSERT_TRUE(kept.ok()) << kept.status().message();
    EXPECT_EQ(FileText(*kept), c.bytes);
  }
}

TEST(KeptText, ALinkOfTheNameIsNotFollowed) {
  TempDir dir;
  // The link points to a file that does not exist, so a create that followed it would make
  // "elsewhere".
  ASSERT_EQ(::symlink(dir.File("elsewhere").c_str(), dir.File("ZOLT-20260304-070809.TXT").c_str()),
            0);
  base::Result<std::string> kept = KeepUnsentText(dir.path(), kNow, {{}, "x\r\n"}, false);
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(*kept, dir.File("ZOLT-20260304-070809-2.TXT"));
  EXPECT_NE(::access(dir.File("elsewhere").c_str(), F_OK), 0);
}

TEST(KeptText, AFolderThatCannotTakeItSaysWhy) {
  // Only a taken name leads to another attempt; this error is reported for the first name, without
  // a number.
  base::Result<std::string> kept = KeepUnsentText("/no/such/dir", kNow, {{}, "x\r\n"}, false);
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.status().message(),
            "Cannot create /no/such/dir/ZOLT-20260304-070809.TXT: No such file or directory");
}

}  // namespace
}  // namespace compose
