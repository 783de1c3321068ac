/*
 * Checks the cell mapping with tables of inputs and expected results, so no terminal is needed.
 * Each table is walked in a loop, and SCOPED_TRACE names the failing row.
 */
#include "platform/tv/ncurses/cell_mapping.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// The rows cover the three branches of MapAttribute: 16 colours or more, 8 colours, and none.
// Fields left out of an expected value keep their defaults, so {7, 0} also demands that bold,
// reverse and underline are off.
TEST(MapAttribute, PcAttributesToTerminalColours) {
  struct Case {
    const char* name;
    uint8_t attr;
    int colors;
    TerminalColours expected;
  } cases[] = {
      {"grey on black, 16 colours", 0x07, 256, {7, 0}},
      {"white on blue", 0x1F, 256, {15, 4}},
      {"yellow on cyan", 0x3E, 16, {11, 6}},
      {"brown on red", 0x46, 16, {3, 1}},
      {"blink bit is a bright background", 0x9F, 256, {15, 12}},
      {"8 colours: bright foreground is bold", 0x1F, 8, {7, 4, true}},
      {"8 colours: blink bit ignored", 0xCE, 8, {3, 1, true}},
      {"monochrome: inverse", 0x70, 0, {7, 0, false, true}},
      {"monochrome: bright", 0x0F, 0, {7, 0, true}},
      {"monochrome: underline", 0x01, 0, {7, 0, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapAttribute(c.attr, c.colors), c.expected);
  }
}

// The loop covers the whole table, so a byte left without a printable ASCII character fails here.
// The cases below then pin single entries: double lines sharing the letters of single ones, a
// picture byte with a line-drawing letter, and plain bytes with none.
TEST(AsciiLookAlike, EveryByteIsPrintableAndBoxesAreLines) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    char c = AsciiLookAlike(static_cast<uint8_t>(b)).ascii;
    // A character outside ASCII fails one of the two bounds whether char is signed or not: it is
    // either below 20h or above 7Eh.
    EXPECT_GE(c, 0x20);
    EXPECT_LT(c, 0x7F);
  }
  struct Case {
    uint8_t byte;
    char acs;
    char ascii;
  } cases[] = {
      {0xC9, 'l', '+'}, {0xCD, 'q', '-'}, {0xBB, 'k', '+'}, {0xBA, 'x', '|'}, {0xC8, 'm', '+'},
      {0xD9, 'j', '+'}, {0xC5, 'n', '+'}, {0xB1, 'a', '#'}, {0xDB, '0', '#'}, {0x1B, ',', '<'},
      {0x41, 0, 'A'},   {0x82, 0, 'e'},   {0x00, 0, ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(AsciiLookAlike(c.byte).acs, c.acs);
    EXPECT_EQ(AsciiLookAlike(c.byte).ascii, c.ascii);
  }
}

// Wide characters and those beyond FFFFh must come through unchanged, while the other classes
// become U+FFFD.
TEST(ShownCodePoint, OnlyPrintableCharactersReachTheTerminal) {
  struct Case {
    const char* name;
    char32_t code_point;
    char32_t shown;
  } cases[] = {
      {"letter", 0x044F, 0x044F},
      {"wide", 0x65E5, 0x65E5},
      {"emoji", 0x1F600, 0x1F600},
      {"NUL", 0x0000, 0xFFFD},
      {"ESC", 0x001B, 0xFFFD},
      {"BEL", 0x0007, 0xFFFD},
      {"DEL", 0x007F, 0xFFFD},
      {"C1 CSI", 0x009B, 0xFFFD},
      {"C1 NEL", 0x0085, 0xFFFD},
      {"right-to-left override", 0x202E, 0xFFFD},
      {"first isolate", 0x2066, 0xFFFD},
      {"pop directional isolate", 0x2069, 0xFFFD},
      {"combining mark alone", 0x0301, 0xFFFD},
      {"surrogate", 0xDC00, 0xFFFD},
      {"noncharacter", 0xFFFF, 0xFFFD},
      {"unassigned", 0x0378, 0xFFFD},
      {"beyond Unicode", 0x110000, 0xFFFD},
      {"line separator", 0x2028, 0xFFFD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShownCodePoint(c.code_point), c.shown);
  }
  // The same U+0301 that is replaced when alone is kept as a mark. A letter, a control or a bidi
  // override in the mark field gives 0, not U+FFFD.
  EXPECT_EQ(ShownMark(0x0301), 0x0301u);
  EXPECT_EQ(ShownMark(0), 0u);
  EXPECT_EQ(ShownMark(0x202E), 0u);
  EXPECT_EQ(ShownMark(0x001B), 0u);
  EXPECT_EQ(ShownMark(U'a'), 0u);
}

}  // namespace
}  // namespace tv
