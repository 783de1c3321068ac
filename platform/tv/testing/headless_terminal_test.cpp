/*
 * Tests the headless terminal together with the screen matchers, which are checked against the
 * same frames. Most tests build a frame of cells by hand, present it, and compare what the readers
 * and matchers return; the first two drive ReadInput directly, with no program in between.
 */
#include "platform/tv/testing/headless_terminal.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/tv/testing/screen_matchers.h"

namespace tv::testing {
namespace {

// Puts `top` into the first cells with `attr`; the remaining cells keep the default blank with
// attribute 07h. `top` must not be longer than the frame has cells.
std::vector<Cell> Frame(ScreenSize size, std::string_view top, uint8_t attr) {
  std::vector<Cell> cells(static_cast<size_t>(size.columns * size.rows));
  for (size_t i = 0; i < top.size(); ++i) cells[i] = Cell{static_cast<uint8_t>(top[i]), attr};
  return cells;
}

TEST(HeadlessTerminal, ScriptStepsComeOutInOrder) {
  os::FakeClock clock;
  HeadlessTerminal term({40, 10}, &clock);
  int called = 0;
  // Nothing here takes effect yet: `called`, the clock and the size change only as the reads below
  // reach their steps. Click appends two steps, so it takes two reads.
  term.Key(kbAltX).Type("a!").Click(3, 4).Idle().AdvanceClock(1500).Then([&] { ++called; });
  term.Resize(20, 5);

  auto e = term.ReadInput(0);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->key, kbAltX);
  e = term.ReadInput(0);
  EXPECT_EQ(e->key, 0x1E61);  // 'a' with its scan code
  e = term.ReadInput(0);
  EXPECT_EQ(e->key, 0x0221);  // '!' is Shift-1
  e = term.ReadInput(0);
  EXPECT_EQ(e->kind, InputKind::kMouseDown);
  EXPECT_EQ(e->position, (Point{3, 4}));
  EXPECT_EQ(term.ReadInput(0)->kind, InputKind::kMouseUp);
  EXPECT_FALSE(term.ReadInput(0).has_value());  // idle
  EXPECT_FALSE(term.ReadInput(0).has_value());  // clock
  EXPECT_EQ(clock.Now().second, 1);
  EXPECT_EQ(clock.MonotonicMs(), 1500u);
  EXPECT_FALSE(term.ReadInput(0).has_value());  // Then
  EXPECT_EQ(called, 1);
  EXPECT_EQ(term.ReadInput(0)->kind, InputKind::kResize);
  EXPECT_EQ(term.Size(), (ScreenSize{20, 5}));
  // This sets a flag and is not a step, so it may come after the whole script, as long as it
  // precedes the first dry read.
  term.ExpectEndOfInput();
  EXPECT_EQ(term.ReadInput(0)->kind, InputKind::kEndOfInput);
  EXPECT_TRUE(term.InputEnded());
}

TEST(HeadlessTerminal, RunningDryUnexpectedlyFailsWithTheScreen) {
  HeadlessTerminal term({10, 2});
  term.Present(Frame({10, 2}, "Hello", 0x1F), {0, 0}, false);
  // The macro catches the failure and requires "Hello" in its message, which can only come from
  // the screen dump.
  EXPECT_NONFATAL_FAILURE(term.ReadInput(0), "Hello");
  // Reported once; later reads just end.
  EXPECT_EQ(term.ReadInput(0)->kind, InputKind::kEndOfInput);
}

TEST(HeadlessTerminal, RowsReadAsBytesAndGlyphs) {
  HeadlessTerminal term({8, 2});
  // The literal is split because a hex escape takes in all hex digits that follow, and "ab" would
  // become part of \x1B.
  term.Present(Frame({8, 2},
                     "\xC9\xCD\x1B"
                     "ab",
                     0x70),
               {2, 1}, true);
  EXPECT_EQ(term.RowBytes(0), std::string("\xC9\xCD\x1B"
                                          "ab   "));
  EXPECT_EQ(term.RowText(0), "╔═←ab   ");
  EXPECT_EQ(term.AttrAt(1, 0), 0x70);
  EXPECT_EQ(term.cursor(), (Point{2, 1}));
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_TRUE(ShowsText(term, 1, 0, "═←a"));
  EXPECT_TRUE(RowIs(term, 0, "╔═←ab"));
  // One letter per column, looked up in the map. Column 5 lies past the five characters of the
  // frame's text and so has the default 07h.
  EXPECT_TRUE(AttrsAre(term, 0, 0, "aaaaab", {{'a', 0x70}, {'b', 0x07}}));
  EXPECT_FALSE(AttrsAre(term, 0, 0, "b", {{'a', 0x70}, {'b', 0x07}}));
  // The result is a screen column: "ab" is at 3, although nine bytes of UTF-8 precede it in the
  // row text.
  EXPECT_EQ(FindText(term, "ab"), (Point{3, 0}));
  EXPECT_FALSE(FindText(term, "zz").has_value());
}

// Unicode cells read back as their characters; a wide character's two cells
// as the one character; a half whose other half is gone (overwritten, or cut
// off by a window's edge) as the blank the terminal shows there.
TEST(HeadlessTerminal, UnicodeCellsReadAsTheirCharacters) {
  HeadlessTerminal term({9, 1});
  std::vector<Cell> cells(9);
  cells[0] = Cell{0xC9, 0x70};
  cells[1] = Cell{'?', 0x70, 0, 0x65E5};
  cells[2] = Cell{' ', 0x70, 0, kWideRightHalf};
  cells[3] = Cell{'e', 0x70, 0x0301};
  cells[4] = Cell{' ', 0x70, 0, kWideRightHalf};  // its left half overwritten
  cells[5] = Cell{'x', 0x70};
  cells[6] = Cell{'?', 0x70, 0, 0x672C};  // its right half overwritten
  cells[7] = Cell{'y', 0x70};
  term.Present(cells, {0, 0}, false);
  // Column by column: 0 the box corner, 1 and 2 one wide character, 3 the letter with its mark, 4
  // a lone right half as a blank, 5 x, 6 a lone left half as a blank, 7 y, 8 an untouched blank.
  EXPECT_EQ(term.RowText(0), "╔日e\u0301 x y ");
  // Bytes know nothing of halves, so the lone left half in column 6 shows its '?' here.
  EXPECT_EQ(term.RowBytes(0), "\xC9? e x?y ");
  EXPECT_TRUE(RowIs(term, 0, "╔日e\u0301 x y"));
  EXPECT_TRUE(ShowsText(term, 1, 0, "日e\u0301"));
  EXPECT_EQ(FindText(term, "x"), (Point{5, 0}));
}

TEST(HeadlessTerminal, DumpWithoutGadgetsMasksOnlyTheMemoryFigureAndTheClock) {
  HeadlessTerminal term({80, 25});
  // The menu line of 80 columns: the memory figure in 59..67, the clock in 70..78.
  auto top = [](std::string_view menu, std::string_view heap, std::string_view clock) {
    std::string line(80, ' ');
    // Each replacement is as long as the part it covers, which keeps the line at 80 columns.
    line.replace(0, menu.size(), menu);
    line.replace(59, heap.size(), heap);
    line.replace(70, clock.size(), clock);
    return line;
  };
  term.Present(Frame({80, 25}, top(" File  Area", "   123456", " 07:31:05"), 0x70), {0, 0}, false);
  const std::string first = DumpWithoutGadgets(term);
  std::string masked = " 0|";
  masked.append(top(" File  Area", "~~~~~~~~~", "~~~~~~~~~")).append("|");
  // 84 is the prefix of 3, the 80 columns and the closing bar; the row is plain ASCII, so bytes
  // and columns agree.
  EXPECT_EQ(first.substr(0, 84), masked);
  EXPECT_EQ(first.substr(84), term.Dump().substr(84));

  term.Present(Frame({80, 25}, top(" File  Area", "  9876543", " 07:31:06"), 0x70), {0, 0}, false);
  EXPECT_EQ(DumpWithoutGadgets(term), first);
  // The plain dumps must differ, or the equality above would prove nothing about the masking.
  EXPECT_NE(term.Dump(), first);

  // A change in any other cell of the line still shows.
  for (const int column : {10, 58, 68, 69, 79}) {
    SCOPED_TRACE(column);
    std::string line = top(" File  Area", "   123456", " 07:31:05");
    line[static_cast<size_t>(column)] = '!';
    term.Present(Frame({80, 25}, line, 0x70), {0, 0}, false);
    EXPECT_NE(DumpWithoutGadgets(term), first);
  }
}

}  // namespace
}  // namespace tv::testing
