/*
 * Checks the width table from several sides: chosen code points, whole texts, every run of the
 * range table, the code-page glyphs and independence from the locale. The expected values in the
 * first two tests are written out by hand, while the run test takes them from the table itself and
 * so checks the look-up rather than the data.
 */
#include "platform/tv/terminal/char_width.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>

#include "platform/base/cp437.h"
#include "platform/tv/terminal/char_kind_table.h"

namespace tv {
namespace {

TEST(CharWidth, KindAndWidthOfCodePoints) {
  // Kind and width are listed separately, so a wrong table entry can be told from a wrong mapping
  // of kind to width. Several cases sit on borders: 10FFFFh is still looked up in the table, while
  // 110000h is refused before the search.
  struct Case {
    const char* name;
    char32_t code_point;
    CharKind kind;
    int width;
  } cases[] = {
      {"ASCII letter", U'A', CharKind::kNarrow, 1},
      {"blank", U' ', CharKind::kNarrow, 1},
      {"NUL", 0x0000, CharKind::kControl, 1},
      {"ESC", 0x001B, CharKind::kControl, 1},
      {"DEL", 0x007F, CharKind::kControl, 1},
      {"C1 CSI", 0x009B, CharKind::kControl, 1},
      {"last C1", 0x009F, CharKind::kControl, 1},
      {"no-break space", 0x00A0, CharKind::kNarrow, 1},
      {"soft hyphen", 0x00AD, CharKind::kNarrow, 1},
      {"e acute", 0x00E9, CharKind::kNarrow, 1},
      {"combining acute", 0x0301, CharKind::kCombining, 0},
      {"Cyrillic ya", 0x044F, CharKind::kNarrow, 1},
      {"Cyrillic titlo", 0x0483, CharKind::kCombining, 0},
      {"Hebrew point", 0x05B0, CharKind::kCombining, 0},
      {"Arabic letter mark", 0x061C, CharKind::kFormat, 0},
      {"Hangul choseong", 0x1100, CharKind::kWide, 2},
      {"Hangul jungseong", 0x1161, CharKind::kCombining, 0},
      {"zero-width space", 0x200B, CharKind::kFormat, 0},
      {"zero-width joiner", 0x200D, CharKind::kFormat, 0},
      {"left-to-right mark", 0x200E, CharKind::kFormat, 0},
      {"line separator", 0x2028, CharKind::kUnprintable, 1},
      {"right-to-left override", 0x202E, CharKind::kFormat, 0},
      {"left-to-right isolate", 0x2066, CharKind::kFormat, 0},
      {"pop directional isolate", 0x2069, CharKind::kFormat, 0},
      {"combining enclosing circle", 0x20DD, CharKind::kCombining, 0},
      {"box drawing", 0x2554, CharKind::kNarrow, 1},
      {"smiley of the code page", 0x263A, CharKind::kNarrow, 1},
      {"watch emoji", 0x231A, CharKind::kWide, 2},
      {"ideographic space", 0x3000, CharKind::kWide, 2},
      {"CJK ideograph", 0x65E5, CharKind::kWide, 2},
      {"last CJK block", 0x9FFF, CharKind::kWide, 2},
      {"Hangul syllable", 0xAC00, CharKind::kWide, 2},
      {"surrogate", 0xD800, CharKind::kUnprintable, 1},
      {"private use", 0xE000, CharKind::kNarrow, 1},
      {"noncharacter FDD0", 0xFDD0, CharKind::kUnprintable, 1},
      {"variation selector 16", 0xFE0F, CharKind::kCombining, 0},
      {"byte order mark", 0xFEFF, CharKind::kFormat, 0},
      {"fullwidth A", 0xFF21, CharKind::kWide, 2},
      {"halfwidth katakana", 0xFF76, CharKind::kNarrow, 1},
      {"replacement character", 0xFFFD, CharKind::kNarrow, 1},
      {"noncharacter FFFE", 0xFFFE, CharKind::kUnprintable, 1},
      {"noncharacter FFFF", 0xFFFF, CharKind::kUnprintable, 1},
      {"Gothic letter", 0x10330, CharKind::kNarrow, 1},
      {"grinning face", 0x1F600, CharKind::kWide, 2},
      {"skin tone modifier", 0x1F3FB, CharKind::kWide, 2},
      {"unassigned in plane 1", 0x1FFFD, CharKind::kUnprintable, 1},
      {"CJK extension B", 0x20000, CharKind::kWide, 2},
      {"language tag", 0xE0001, CharKind::kFormat, 0},
      {"variation selector 17", 0xE0100, CharKind::kCombining, 0},
      {"noncharacter 10FFFF", 0x10FFFF, CharKind::kUnprintable, 1},
      {"beyond Unicode", 0x110000, CharKind::kUnprintable, 1},
      {"far beyond Unicode", 0xFFFFFFFF, CharKind::kUnprintable, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KindOf(c.code_point), c.kind);
    EXPECT_EQ(CodePointWidth(c.code_point), c.width);
  }
}

TEST(CharWidth, WidthOfTexts) {
  struct Case {
    std::u32string_view text;
    int width;
  } cases[] = {
      {U"", 0},        {U"Hello", 5},           {U"Привет", 6},      {U"日本語", 6},   {U"a日b", 4},
      {U"e\u0301", 1}, {U"\u202Eabc\u202C", 3}, {U"\U0001F600!", 3}, {U"\x1B[31m", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u32string(c.text)));
    EXPECT_EQ(TextWidth(c.text), c.width);
  }
}

// The fast look-up of the first plane and the search beyond it give every
// run of the table its kind, at both ends, and the code point after a run
// the kind of whatever follows it.
TEST(CharWidth, EveryRunOfTheTableHasItsKind) {
  for (std::size_t i = 0; i < kCharKindRangeCount; ++i) {
    const CharKindRange& r = kCharKindRanges[i];
    // The casts print the bounds as hexadecimal numbers; C++20 streams do not accept char32_t.
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<uint32_t>(r.first) << ".."
                                    << static_cast<uint32_t>(r.last));
    EXPECT_EQ(KindOf(r.first), r.kind);
    EXPECT_EQ(KindOf(r.last), r.kind);
    // If the next run starts right here, the following code point has that run's kind, which its
    // own pass checks. The index test comes first so that the last run does not read past the
    // array.
    const bool next_adjoins =
        i + 1 < kCharKindRangeCount && kCharKindRanges[i + 1].first == r.last + 1;
    // Past 10FFFFh the answer is kUnprintable, not kNarrow, so a run that ends there has no
    // successor to test.
    if (!next_adjoins && r.last < 0x10FFFF) {
      EXPECT_EQ(KindOf(r.last + 1), CharKind::kNarrow);
    }
  }
}

// The screen's code-page glyphs are drawn one per cell: none may be wide or
// zero-width.
TEST(CharWidth, EveryCodePageGlyphTakesOneColumn) {
  // The counter is an int because a uint8_t would wrap to 0 after 255 and never end the loop. Only
  // the width is checked, so any kind that takes one column passes.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(CodePointWidth(base::Cp437ToUnicode(static_cast<uint8_t>(b))), 1);
  }
}

// Tests run in the C locale, where the C library knows no wide characters:
// the table must not consult it.
TEST(CharWidth, DoesNotDependOnTheLocale) {
  const char* before = ::setlocale(LC_CTYPE, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  // The locale belongs to the whole process, so it is put back at the end for the tests that
  // follow; EXPECT, unlike ASSERT, lets a failing check still get there.
  const std::string saved = before != nullptr ? before : "C";
  ::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(CodePointWidth(0x65E5), 2);
  EXPECT_EQ(CodePointWidth(0x0301), 0);
  ::setlocale(LC_CTYPE, "C.UTF-8");
  // The same answers are expected as under the C locale above, for one wide and one zero-width
  // character.
  EXPECT_EQ(CodePointWidth(0x65E5), 2);
  EXPECT_EQ(CodePointWidth(0x0301), 0);
  ::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace tv
