/*
 * Checks the text view through its public face: keys and mouse presses go in, and the text,
 * selection, cursor and screen are compared. Tests that need no screen build a bare 30 x 5 editor
 * without scroll bars and send it events directly through Press and Type. The EditorWindow tests
 * put the editor in a window of a running program, script the input together with its checks, and
 * play the script with app.Run(). One test drives EditorText alone, for compound changes that no
 * single key makes plain.
 */
#include "platform/tv/editor.h"

#include <gtest/gtest.h>

#include "platform/tv/desktop.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/text.h"
#include "platform/tv/window.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::IndexPalette;
using testing::RecordingProgram;

// HandleEvent takes a modifiable reference and may change the event, so each press builds a new
// one.
void Press(Editor& e, KeyCode key, uint8_t shift = 0) {
  Event event = Event::Key(key, shift);
  e.HandleEvent(event);
}
void Type(Editor& e, std::string_view text) {
  // The cast keeps a byte of 80h or more from being sign-extended on its way to a key code.
  for (char c : text) Press(e, KeyCodeOfChar(static_cast<uint8_t>(c)));
}

TEST(EditorTest, CursorCommandsMoveByCharacterWordLineAndText) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  e.SetText("one two\r\nthree\r\n\r\nfour");
  struct Step {
    KeyCode key;
    Point pos;  // column, line
  };
  const Step steps[] = {
      {kbRight, {1, 0}},    {kbCtrlRight, {4, 0}}, {kbCtrlRight, {0, 1}}, {kbEnd, {5, 1}},
      {kbUp, {5, 0}},       {kbRight, {6, 0}},     {kbDown, {5, 1}},      {kbDown, {0, 2}},
      {kbCtrlPgDn, {4, 3}}, {kbCtrlLeft, {0, 3}},  {kbLeft, {0, 2}},      {kbLeft, {5, 1}},
      {kbHome, {0, 1}},     {kbCtrlPgUp, {0, 0}},  {kbLeft, {0, 0}},      {kbPgDn, {0, 3}},
  };
  for (const Step& s : steps) {
    Press(e, s.key);
    EXPECT_EQ(e.CursorPos(), s.pos) << std::hex << s.key;
  }
}

TEST(EditorTest, ShiftExtendsTheSelectionAndTypingReplacesIt) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  e.SetText("alpha beta\r\ngamma");
  Press(e, kbCtrlRight);
  Press(e, kbRight, kShiftDown);
  // The cursor is in column 7 and "gamma" ends at column 5, so the selection reaches the end of
  // the text.
  Press(e, kbDown, kShiftDown);
  EXPECT_EQ(e.text().SelectedText(), "beta\r\ngamma");
  Press(e, kbLeft, kShiftDown);  // shrinks from the cursor's end
  EXPECT_EQ(e.text().SelectedText(), "beta\r\ngamm");
  // The selection is 6..16 here, so the typed character replaces ten bytes and leaves only the
  // last "a" of "gamma".
  Type(e, "X");
  EXPECT_EQ(e.text().Text(), "alpha Xa");
  // ^KB starts a selection that the plain cursor keys extend; ^KH ends it.
  Press(e, kbHome);
  Press(e, kbCtrlK);
  Press(e, KeyCodeOfChar('b'));
  Press(e, kbCtrlRight);
  EXPECT_EQ(e.text().SelectedText(), "alpha ");
  Press(e, kbCtrlK);
  Press(e, kbCtrlH);
  EXPECT_FALSE(e.text().HasSelection());
  Press(e, kbRight);
  EXPECT_FALSE(e.text().HasSelection());
}

TEST(EditorTest, UndoTakesBackTheLastChangeAndRedoesIt) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  e.SetText("keep this");
  Press(e, kbEnd);
  Type(e, " and");
  Press(e, kbBack);
  Press(e, kbBack);
  Press(e, kbBack);
  Press(e, kbBack);
  // The four typed characters are gone by now, so this press takes the "s" at 8. The record moves
  // from 9 back to 8 with "s" as its deleted text, and the "!" typed next joins it with one
  // inserted byte. A single undo therefore swaps "!" for "s" and leaves the cursor at 9.
  Press(e, kbBack);  // one more: into the old text
  Type(e, "!");
  EXPECT_EQ(e.text().Text(), "keep thi!");
  Press(e, kbCtrlU);
  EXPECT_EQ(e.text().Text(), "keep this");
  EXPECT_EQ(e.text().cursor(), 9);
  Press(e, kbCtrlU);
  EXPECT_EQ(e.text().Text(), "keep thi!");
  // A change after moving is a change of its own.
  Press(e, kbHome);
  // Home moved the cursor and so closed the record. The deletion of "k" starts a new one, and the
  // undo below brings back "k" alone.
  Press(e, kbDel);
  Press(e, kbEnd);
  Press(e, kbCtrlU);
  EXPECT_EQ(e.text().Text(), "keep thi!");
}

TEST(EditorTextTest, ACompoundChangeUndoesAsOneAndAnEmptyOneKeepsTheLastChange) {
  EditorText t(100);
  t.SetText("a\r\nb");
  t.SetCursor(4, false);
  ASSERT_TRUE(t.InsertAtCursor("c"));  // "a\r\nbc"
  // Moving the cursor records no change, so the compound leaves the record of "c" in place for the
  // two undos that follow: one removes "c", the next brings it back.
  t.BeginCompound();
  t.SetCursor(0, false);
  t.EndCompound();
  EXPECT_TRUE(t.Undo());
  EXPECT_EQ(t.Text(), "a\r\nb");
  EXPECT_TRUE(t.Undo());
  // Two edits in one compound; the change starts at the whole line break,
  // not between its CR and LF.
  t.BeginCompound();
  // The second edit lies away from the end of the first, so it would start its own record; only
  // the compound lets one undo take back both. The common tail is first "\nbc", then "bc", since
  // it may not start inside the old CR LF. The record becomes "a\r\n" deleted and five bytes
  // inserted at 0.
  ASSERT_TRUE(t.Replace(1, 3, "\rZ\n"));
  ASSERT_TRUE(t.Replace(0, 0, "-"));
  t.EndCompound();
  ASSERT_EQ(t.Text(), "-a\rZ\nbc");
  EXPECT_TRUE(t.Undo());
  EXPECT_EQ(t.Text(), "a\r\nbc");
  EXPECT_TRUE(t.Undo());
  EXPECT_EQ(t.Text(), "-a\rZ\nbc");
}

TEST(EditorTest, OverwriteReplacesButNotAtTheLineEndAndShowsABlockCursor) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  e.SetText("ab\r\ncd");
  Press(e, kbIns);
  EXPECT_TRUE(e.GetState(sfCursorIns));
  Type(e, "XYZ");  // two replaced, the third at the line end is inserted
  EXPECT_EQ(e.text().Text(), "XYZ\r\ncd");
  Press(e, kbIns);
  EXPECT_FALSE(e.GetState(sfCursorIns));
  Press(e, kbHome);
  // Insert mode is back, so the "-" pushes "XYZ" along instead of replacing its "X".
  Type(e, "-");
  EXPECT_EQ(e.text().Text(), "-XYZ\r\ncd");
}

TEST(EditorTest, AutoIndentCopiesTheLeadingBlanks) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  e.SetText("  \tindented");
  e.text().SetAutoIndent(true);
  Press(e, kbEnd);
  Press(e, kbEnter);
  Type(e, "next");
  EXPECT_EQ(e.text().Text(), "  \tindented\r\n  \tnext");
  // The tab after two blanks runs to column 8, and the four letters of "next" end at 12. The
  // column counts screen cells, not bytes.
  EXPECT_EQ(e.CursorPos(), (Point{12, 1}));
  e.text().SetAutoIndent(false);
  Press(e, kbEnter);
  EXPECT_EQ(e.CursorPos(), (Point{0, 2}));
}

TEST(EditorTest, DeleteCommandsRemoveWordLineAndLineParts) {
  struct Case {
    const char* name;
    KeyCode key;
    std::string_view expected;
  };
  // Each case starts from a fresh text with the cursor at 4, on the "t" of "two". Deleting the
  // word takes the blank after it too, and deleting the line takes its line break.
  const Case cases[] = {
      {"word", kbCtrlT, "one three\r\nnext"},
      {"to line start", kbCtrlBack, "two three\r\nnext"},
      {"line", kbCtrlY, "next"},
      {"backspace", kbBack, "onetwo three\r\nnext"},
      {"delete", kbDel, "one wo three\r\nnext"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
    e.SetText("one two three\r\nnext");
    Press(e, kbCtrlRight);
    Press(e, c.key);
    EXPECT_EQ(e.text().Text(), c.expected);
  }
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  e.SetText("one two");
  Press(e, kbRight);
  // Ctrl-Q is a prefix, so the "y" after it is part of a command and isn't typed: it deletes from
  // the cursor to the line end.
  Press(e, kbCtrlQ);
  Press(e, KeyCodeOfChar('y'));
  EXPECT_EQ(e.text().Text(), "o");
}

// An editor in a window with both scroll bars.
struct EditorWindow : ::testing::Test {
  // Members are built in the order declared and destroyed in reverse, so the clock and the
  // terminal must stand before the program that is made from them.
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, IndexPalette()};
  // The views are handed over as unique_ptr on insertion; these pointers only refer to them and
  // must not be deleted.
  Window* window;
  ScrollBar* h_bar;
  ScrollBar* v_bar;
  Editor* editor;

  EditorWindow() {
    window = app.desktop()->Insert(std::make_unique<Window>(Rect(0, 0, 22, 8), "Text", 1));
    // The scroll bars must exist before the editor, whose constructor takes them.
    h_bar = window->StandardScrollBar(sbHorizontal);
    v_bar = window->StandardScrollBar(sbVertical);
    editor = window->Insert(std::make_unique<Editor>(window->Interior(), h_bar, v_bar, 2000));
    std::string text;
    for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "\r\n";
    // The last line, number 20, has no line break and is twice as wide as the interior, so that
    // going to the end of the text scrolls both ways.
    text += std::string(40, 'w');
    editor->SetText(text);
    editor->Focus();
  }
};

TEST_F(EditorWindow, ScrollsToKeepTheCursorInView) {
  // The interior is 20 x 6, from (1, 2) on the screen.
  term.Keys({kbDown, kbDown, kbDown, kbDown, kbDown, kbDown}).Then([&] {
    EXPECT_EQ(editor->delta(), (Point{0, 1}));
    EXPECT_EQ(v_bar->value(), 1);
    EXPECT_TRUE(testing::ShowsText(term, 0, 2, "║line 1 "));
    EXPECT_EQ(term.cursor(), (Point{1, 7}));
  });
  term.Key(kbCtrlPgDn).Then([&] {
    EXPECT_EQ(editor->delta(), (Point{21, 15}));
    EXPECT_EQ(h_bar->value(), 21);
    EXPECT_TRUE(testing::ShowsText(term, 1, 7, "wwwwwwwwwwwwwwwwwww "));
    EXPECT_EQ(term.cursor(), (Point{20, 7}));
  });
  term.Key(kbHome).Then([&] {
    EXPECT_EQ(editor->delta(), (Point{0, 15}));
    EXPECT_TRUE(testing::ShowsText(term, 1, 2, "line 15 "));
  });
  term.Key(kbCtrlPgUp).Then([&] { EXPECT_EQ(editor->delta(), (Point{0, 0})); });
  // A line longer than the usual limit can still be scrolled to its end.
  term.Then([&] { editor->SetText(std::string(300, 'x') + "y"); }).Key(kbEnd).Then([&] {
    // The line has 301 characters, so the cursor needs 301 - 20 + 1 = 282, which takes the view
    // past column 256.
    EXPECT_EQ(editor->delta().x, 282);
    EXPECT_TRUE(testing::ShowsText(term, 1, 2, "xxxxxxxxxxxxxxxxxxy "));
  });
  term.ExpectEndOfInput();
  app.Run();
}

TEST_F(EditorWindow, TheScrollBarScrollsWithoutMovingTheCursor) {
  // The vertical bar's down arrow is at (21, 7) on the screen.
  term.Click(21, 7).Click(21, 7).Then([&] {
    EXPECT_EQ(editor->delta(), (Point{0, 2}));
    EXPECT_EQ(editor->CursorPos(), (Point{0, 0}));
    EXPECT_TRUE(testing::ShowsText(term, 1, 2, "line 2 "));
    EXPECT_FALSE(term.cursor_visible());  // its line is out of view
  });
  term.Key(kbRight).Then([&] {
    EXPECT_EQ(editor->delta(), (Point{0, 0}));
    EXPECT_TRUE(term.cursor_visible());
  });
  term.ExpectEndOfInput();
  app.Run();
}

TEST_F(EditorWindow, MouseClickPlacesTheCursorAndADragSelects) {
  // Row 3 of the screen is line 1; a click on column 3 of it is "li|ne 1".
  term.Click(3, 3).Then([&] { EXPECT_EQ(editor->CursorPos(), (Point{2, 1})); });
  term.MouseDown(1, 4).MouseMove(4, 5).MouseMove(5, 5).MouseUp(5, 5).Then([&] {
    EXPECT_EQ(editor->text().SelectedText(), "line 2\r\nline");
    EXPECT_EQ(editor->CursorPos(), (Point{4, 3}));
    // The selected line break carries the selection to the row's end.
    EXPECT_TRUE(testing::AttrsAre(term, 1, 4, "BBBBBBBBBBBBBBBBBBBB", {{'B', 14}}));
    // Colour 14 is the selected text and 13 the normal text, as seen through the index palette.
    EXPECT_TRUE(testing::AttrsAre(term, 1, 5, "BBBBaaaa", {{'B', 14}, {'a', 13}}));
  });
  term.MouseDown(2, 6, 1, true).MouseUp(2, 6).Then([&] {
    EXPECT_EQ(editor->text().SelectedText(), "line");
  });
  term.ExpectEndOfInput();
  app.Run();
}

TEST(EditorClipboardTest, CutCopyAndPasteGoThroughTheClipboardEditorWhenThereIsOne) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  e.SetText("cut me");
  Press(e, kbEnd, kShiftDown);
  Press(e, kbShiftDel);  // no clipboard: nothing happens
  EXPECT_EQ(e.text().Text(), "cut me");
  Editor clip(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  // An editor that is its own clipboard is the one for which IsClipboard() holds.
  clip.SetClipboard(&clip);
  e.SetClipboard(&clip);
  Press(e, kbShiftDel);
  EXPECT_EQ(e.text().Text(), "");
  EXPECT_EQ(clip.text().Text(), "cut me");
  Press(e, kbShiftIns);
  Press(e, kbShiftIns);
  EXPECT_EQ(e.text().Text(), "cut me");  // the pasted text is selected, so it is replaced
  // End drops the selection that the paste left, so the next paste adds to the text instead of
  // replacing it.
  Press(e, kbEnd);
  Press(e, kbShiftIns);
  EXPECT_EQ(e.text().Text(), "cut mecut me");
}

TEST(EditorFindTest, FindAndReplaceAskTheHookAndDoNothingOnCancel) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  e.SetText("one Two two");
  std::vector<int> asked;
  e.SetEditorDialog([&](int request, void* info) -> uint16_t {
    asked.push_back(request);
    if (request == edFind) static_cast<FindRecord*>(info)->find = "two";
    if (request == edReplace) {
      auto* r = static_cast<ReplaceRecord*>(info);
      r->find = "two";
      r->replace = "2";
      r->options = efReplaceAll | efCaseSensitive;
    }
    return cmOK;
  });
  Press(e, kbCtrlQ);
  Press(e, KeyCodeOfChar('f'));
  EXPECT_EQ(e.text().SelectedText(), "Two");
  Press(e, kbCtrlL);
  EXPECT_EQ(e.text().sel_start(), 8);
  Press(e, kbCtrlL);
  // The repeated searches reuse the accepted find text without asking again. Only the second,
  // which has nothing left after 8, calls the hook, to report the failure.
  EXPECT_EQ(asked, (std::vector<int>{edFind, edSearchFailed}));
  Press(e, kbCtrlPgUp);
  Press(e, kbCtrlQ);
  Press(e, KeyCodeOfChar('A'));
  // No prompt option is set, so the hook isn't asked about the match; matching case spares "Two".
  EXPECT_EQ(e.text().Text(), "one Two 2");

  // A hook that fills in the request but cancels: nothing is searched,
  // replaced or kept for Ctrl-L.
  Editor quiet(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
  quiet.SetText("one two");
  quiet.SetEditorDialog([](int request, void* info) -> uint16_t {
    if (request == edFind) static_cast<FindRecord*>(info)->find = "two";
    if (request == edReplace) {
      auto* r = static_cast<ReplaceRecord*>(info);
      r->find = "two";
      r->replace = "2";
      r->options = efReplaceAll;
    }
    return cmCancel;
  });
  for (char command : {'F', 'A'}) {
    Press(quiet, kbCtrlQ);
    Press(quiet, KeyCodeOfChar(command));
    // Ctrl-L would find "two" at 4 if the cancelled request had been kept, so an unmoved cursor
    // shows that it was dropped.
    Press(quiet, kbCtrlL);
    EXPECT_EQ(quiet.text().Text(), "one two") << command;
    EXPECT_FALSE(quiet.text().HasSelection()) << command;
    EXPECT_EQ(quiet.text().cursor(), 0) << command;
  }
}

TEST(EditorFindTest, IgnoringCaseFoldsTheCodePagesOwnLetters) {
  // The text is "Fuß GRÜN": 81h (ü) has the capital 9Ah, E1h (ß) has none.
  struct Case {
    const char* what;
    std::string find;
    uint16_t options;
    int found_at;  // -1: not found
  };
  const Case cases[] = {
      {"accented capital", "gr\x81n", 0, 4},
      {"accented capital, case kept", "gr\x81n", efCaseSensitive, -1},
      {"a letter without a capital", "\xC1", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 200);
    // A hex escape takes in every hex digit after it, so a letter from A to F can't directly
    // follow one in these literals.
    e.SetText("Fu\xE1 GR\x9AN");
    e.SetEditorDialog([&](int request, void* info) -> uint16_t {
      if (request == edFind) *static_cast<FindRecord*>(info) = {c.find, c.options};
      return cmOK;
    });
    Press(e, kbCtrlQ);
    Press(e, KeyCodeOfChar('F'));
    // Without a selection sel_start() is no sign of a match, so the test reports -1 itself.
    EXPECT_EQ(e.text().HasSelection() ? e.text().sel_start() : -1, c.found_at);
  }
}

}  // namespace
}  // namespace tv
