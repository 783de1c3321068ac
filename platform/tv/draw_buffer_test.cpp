/*
 * Checks how text lands in a row of cells. A table of rows is run through MoveText, comparing both
 * the returned column count and the whole row, so cells the text must not touch are checked as
 * well. Two further tests write bytes over Unicode cells and take a full row through a view and a
 * headless terminal. The expected cells come from small helpers that share one attribute,
 * different from that of an untouched cell.
 */
#include "platform/tv/draw_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/view.h"

namespace tv {
namespace {

constexpr uint8_t kAttr = 0x1E;
// Must match the attribute DrawBuffer's constructor gives its cells.
constexpr uint8_t kBlankAttr = 0x07;

Cell Byte(uint8_t ch) { return Cell{ch, kAttr}; }
Cell Blank() { return Cell{' ', kBlankAttr}; }
// A cell that holds a code point carries '?' as its byte; the code point itself is the last field
// and a combining mark the third.
Cell Wide(char32_t c) { return Cell{'?', kAttr, 0, c}; }
Cell RightHalf() { return Cell{' ', kAttr, 0, kWideRightHalf}; }
Cell Uni(char32_t c, uint16_t mark = 0) { return Cell{'?', kAttr, mark, c}; }
Cell Marked(uint8_t ch, uint16_t mark) { return Cell{ch, kAttr, mark}; }

TEST(DrawBuffer, MoveTextPutsCharactersByColumns) {
  struct Case {
    const char* name;
    int width;
    int x;
    std::u32string_view text;
    // Columns beyond an edge count too: U"abc日" in a row of 4 gives 5, although its last character
    // ends as a blank.
    int columns;  // what MoveText returns
    std::vector<Cell> cells;
  } cases[] = {
      {"ASCII is stored as code-page bytes",
       4,
       0,
       U"ab",
       2,
       {Byte('a'), Byte('b'), Blank(), Blank()}},
      {"other characters as code points", 3, 0, U"éя", 2, {Uni(0xE9), Uni(0x44F), Blank()}},
      {"a wide character takes two cells",
       4,
       1,
       U"日x",
       3,
       {Blank(), Wide(0x65E5), RightHalf(), Byte('x')}},
      {"a wide character at the right edge becomes a blank",
       4,
       0,
       U"abc日",
       5,
       {Byte('a'), Byte('b'), Byte('c'), Byte(' ')}},
      {"a wide character that just fits",
       4,
       2,
       U"日",
       2,
       {Blank(), Blank(), Wide(0x65E5), RightHalf()}},
      {"a wide character half left of the row", 3, -1, U"日x", 3, {Byte(' '), Byte('x'), Blank()}},
      {"text past the right edge is cut", 3, 1, U"日本", 4, {Blank(), Wide(0x65E5), RightHalf()}},
      {"a combining mark goes with the character before it",
       3,
       0,
       U"e\u0301x",
       2,
       {Marked('e', 0x301), Byte('x'), Blank()}},
      {"also with a code point and a wide character",
       4,
       0,
       U"я\u0308日\u3099",
       3,
       {Uni(0x44F, 0x308), Cell{'?', kAttr, 0x3099, 0x65E5}, RightHalf(), Blank()}},
      {"one mark a cell; a mark with nothing before it is dropped",
       3,
       0,
       U"\u0301a\u0301\u0302",
       1,
       {Marked('a', 0x301), Blank(), Blank()}},
      {"no mark on a wide character that did not fit", 2, 1, U"日\u0301", 2, {Blank(), Byte(' ')}},
      {"format characters are dropped",
       3,
       0,
       U"\u202Ea\u2066\u200Db\u2069",
       2,
       {Byte('a'), Byte('b'), Blank()}},
      {"C0 controls are the code page's pictures",
       3,
       0,
       U"\x1B\x07\x7F",
       3,
       {Byte(0x1B), Byte(0x07), Byte(0x7F)}},
      {"C1 controls and unprintables are U+FFFD",
       4,
       0,
       U"\u009B\u0085\uFFFE\U0001FFFF",
       4,
       {Uni(0xFFFD), Uni(0xFFFD), Uni(0xFFFD), Uni(0xFFFD)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawBuffer b(c.width);
    EXPECT_EQ(b.MoveText(c.x, c.text, kAttr), c.columns);
    EXPECT_EQ(b.cells(), c.cells);
  }
}

TEST(DrawBuffer, ByteCallsOverwriteUnicodeCellsWhole) {
  DrawBuffer b(3);
  (void)b.MoveText(0, U"я\u0308", kAttr);
  b.PutChar(0, 'x');
  // Byte('x') has neither code point nor mark, so this fails if PutChar leaves one behind.
  EXPECT_EQ(b[0], Byte('x'));
  (void)b.MoveText(0, U"日", kAttr);
  // Two cells, to cover both halves of the wide character.
  b.MoveChar(0, '-', kAttr, 2);
  EXPECT_EQ(b[0], Byte('-'));
  EXPECT_EQ(b[1], Byte('-'));
}

// A full row of 80 columns holding a wide character and a combining mark,
// drawn by a view and read back from the screen.
TEST(DrawBuffer, AFullRowWithWideAndCombiningCharactersReadsBack) {
  // 37 columns of 'a', two for the wide character, one for the marked 'e' and 40 of 'b' make 80,
  // so the last 'b' stands in column 79.
  const std::u32string text =
      std::u32string(37, U'a') + U"日" + U"e\u0301" + std::u32string(40, U'b');
  ASSERT_EQ(TextWidth(text), 80);
  DrawBuffer b(80);
  EXPECT_EQ(b.MoveText(0, text, kAttr), 80);
  EXPECT_EQ(b[79], Byte('b'));

  View view(Rect(0, 0, 80, 1));
  // The view's own way of writing text has to give the same cells as MoveText.
  view.WriteText(0, 0, text, kAttr);
  EXPECT_EQ(view.buffer(), b.cells());
  testing::HeadlessTerminal term({80, 1});
  term.Present(view.buffer(), {0, 0}, false);
  // The right half of the wide character adds nothing to the text read back.
  EXPECT_EQ(term.RowText(0), std::string(37, 'a') + "日" + "e\u0301" + std::string(40, 'b'));
}

}  // namespace
}  // namespace tv
