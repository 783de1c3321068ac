#include "reader/compose/kept_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "reader/compose/test_support.h"

namespace compose {
namespace {

using testing::FileText;
using testing::TempDir;

constexpr os::LocalTime kNow{2026, 3, 4, 7, 8, 9};

TEST(KeptText, OneFileEachNamedByTheTimeInTheFormTheUserEdits) {
  TempDir dir;
  const UnsentText text{{"To: All", "Subject: Gr\x81\xE1"}, "M\x81sli\r\nline two\r\nend"};
  struct Case {
    bool utf8;
    const char* name;
    std::string bytes;
  };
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

TEST(KeptText, ALinkOfTheNameIsNotFollowed) {
  TempDir dir;
  ASSERT_EQ(::symlink(dir.File("elsewhere").c_str(), dir.File("ZOLT-20260304-070809.TXT").c_str()),
            0);
  base::Result<std::string> kept = KeepUnsentText(dir.path(), kNow, {{}, "x\r\n"}, false);
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(*kept, dir.File("ZOLT-20260304-070809-2.TXT"));
  EXPECT_NE(::access(dir.File("elsewhere").c_str(), F_OK), 0);
}

TEST(KeptText, AFolderThatCannotTakeItSaysWhy) {
  base::Result<std::string> kept = KeepUnsentText("/no/such/dir", kNow, {{}, "x\r\n"}, false);
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.status().message(),
            "Cannot create /no/such/dir/ZOLT-20260304-070809.TXT: No such file or directory");
}

}  // namespace
}  // namespace compose
