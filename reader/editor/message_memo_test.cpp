/*
 * Drives the memo through key events and compares the text, cursor and settings that result. Most
 * tests use a small wrapper whose calls chain, and which sends typed text one key at a time so
 * that wrapping happens as it does for a user. Key conversion is checked apart from its effects by
 * a probe class, and the last test runs the memo inside a dialog on a headless terminal. The
 * expected numbers rest on the default margin of 76 and the default tab stops unless a test
 * changes them.
 */
#include "reader/editor/message_memo.h"

#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/text.h"
#include "reader/editor/memo_commands.h"

namespace editor {
namespace {

using tv::KeyCode;
using tv::KeyCodeOfChar;

// The memo as the dialogs use it, fed keys directly.
struct Memo {
  // The view is 78 columns wide, so a full line of 76 fits without sideways scrolling, and its 8
  // rows set the numbers in the scrolling test. There are no scroll bars.
  MessageMemo memo{tv::Rect(0, 0, 78, 8), nullptr, nullptr, 5001};

  // The event is dropped afterwards, so a test that needs to know whether the memo took it must
  // call HandleEvent itself.
  Memo& Key(KeyCode key, uint8_t shift = 0) {
    tv::Event event = tv::Event::Key(key, shift);
    memo.HandleEvent(event);
    return *this;
  }
  Memo& Keys(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) Key(k);
    return *this;
  }
  // Each character is its own key event and can cause a wrap, whereas SetText puts the text in as
  // it stands.
  Memo& Type(std::string_view text) {
    for (char c : text) Key(KeyCodeOfChar(static_cast<uint8_t>(c)));
    return *this;
  }
  // The command is a switch: a second call on the same memo would turn word wrap off again.
  Memo& WordWrapOn() { return Keys({tv::kbCtrlO, KeyCodeOfChar('W')}); }
  Memo& SetText(std::string_view text) {
    memo.SetText(text);
    return *this;
  }
  std::string Text() const { return memo.text().Text(); }
  tv::Point Cursor() const { return memo.CursorPos(); }
};

// Exposes the key conversion.
struct KeyProbe : MessageMemo {
  // The using declaration makes ConvertEvent public here, so a test can see the command a key
  // turns into before anything carries it out.
  KeyProbe() : MessageMemo(tv::Rect(0, 0, 40, 5), nullptr, nullptr, 501) {}
  using MessageMemo::ConvertEvent;
};

// Feeds each key sequence to the conversion and looks at what the last event has become. Second
// keys are given as capitals, small letters and control codes, since all three forms must reach
// the same table entry.
TEST(MessageMemoKeys, FiveMapsWithPrefixesAndFoldedLetters) {
  struct Case {
    const char* name;
    std::vector<std::pair<KeyCode, uint8_t>> keys;
    uint16_t command;  // 0: the last key stays a key
  };
  constexpr uint8_t kShift = tv::kShiftDown;
  // The digit codes of the keypad come once with Shift and once without: the same code 0x4737
  // moves the cursor in the first case and stays a character in the second.
  const Case cases[] = {
      {"^B reformat", {{tv::kbCtrlB, 0}}, cmReformatParagraph},
      {"^I tab", {{tv::kbCtrlI, 0}}, cmTab},
      {"^N insert line", {{tv::kbCtrlN, 0}}, cmInsertLine},
      {"^W scroll up", {{tv::kbCtrlW, 0}}, cmScrollUp},
      {"^Z scroll down", {{tv::kbCtrlZ, 0}}, cmScrollDown},
      {"^L search again", {{tv::kbCtrlL, 0}}, tv::cmSearchAgain},
      {"Enter is ^M", {{tv::kbEnter, 0}}, tv::cmNewLine},
      {"Backspace is ^H", {{tv::kbBack, 0}}, tv::cmBackSpace},
      {"Ctrl-Home", {{tv::kbCtrlHome, 0}}, cmCursorToViewTop},
      {"Ctrl-End", {{tv::kbCtrlEnd, 0}}, cmCursorToViewBottom},
      {"Ctrl-Backspace", {{tv::kbCtrlBack, 0}}, tv::cmDelStart},
      {"Shift-Ins", {{tv::kbShiftIns, 0}}, tv::cmPaste},
      {"Ctrl-Del", {{tv::kbCtrlDel, 0}}, tv::cmClear},
      {"^K^B", {{tv::kbCtrlK, 0}, {tv::kbCtrlB, 0}}, tv::cmStartSelect},
      {"^KB", {{tv::kbCtrlK, 0}, {KeyCodeOfChar('B'), 0}}, tv::cmStartSelect},
      {"^Kb", {{tv::kbCtrlK, 0}, {KeyCodeOfChar('b'), 0}}, tv::cmStartSelect},
      {"^K0 marker 10", {{tv::kbCtrlK, 0}, {KeyCodeOfChar('0'), 0}}, cmSetMarker10},
      {"^K3", {{tv::kbCtrlK, 0}, {KeyCodeOfChar('3'), 0}}, cmSetMarker1 + 2},
      {"^KT select word", {{tv::kbCtrlK, 0}, {tv::kbCtrlT, 0}}, cmSelectWord},
      {"^KX", {{tv::kbCtrlK, 0}, {KeyCodeOfChar('x'), 0}}, cmSaveAndClose},
      {"^Q0 marker 10", {{tv::kbCtrlQ, 0}, {KeyCodeOfChar('0'), 0}}, cmJumpToMarker10},
      {"^Q9", {{tv::kbCtrlQ, 0}, {KeyCodeOfChar('9'), 0}}, cmJumpToMarker9},
      {"^QU", {{tv::kbCtrlQ, 0}, {KeyCodeOfChar('u'), 0}}, cmReformatDocument},
      {"^Q^I auto-indent", {{tv::kbCtrlQ, 0}, {tv::kbCtrlI, 0}}, cmAutoIndentSwitch},
      {"^QY", {{tv::kbCtrlQ, 0}, {tv::kbCtrlY, 0}}, tv::cmDelEnd},
      {"^OC", {{tv::kbCtrlO, 0}, {KeyCodeOfChar('c'), 0}}, cmCentreLine},
      {"^OW", {{tv::kbCtrlO, 0}, {tv::kbCtrlW, 0}}, cmWordWrapSwitch},
      {"^OR", {{tv::kbCtrlO, 0}, {KeyCodeOfChar('R'), 0}}, cmRightMargin},
      {"^OI", {{tv::kbCtrlO, 0}, {KeyCodeOfChar('i'), 0}}, cmTabSettings},
      {"^JL", {{tv::kbCtrlJ, 0}, {KeyCodeOfChar('l'), 0}}, cmJumpToLine},
      {"^K then an unbound letter", {{tv::kbCtrlK, 0}, {KeyCodeOfChar('z'), 0}}, 0},
      {"a prefix lasts one key",
       {{tv::kbCtrlK, 0}, {KeyCodeOfChar('z'), 0}, {KeyCodeOfChar('b'), 0}},
       0},
      // The keypad with Shift (character codes from Num Lock) still moves.
      {"Shift keypad 7", {{0x4737, kShift}}, tv::cmLineStart},
      {"Shift keypad 3", {{0x5133, kShift}}, tv::cmPageDown},
      {"keypad 7 without Shift", {{0x4737, 0}}, 0},
      {"Shift-Left", {{tv::kbLeft, kShift}}, tv::cmCharLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new probe for each case keeps a prefix left pending by one sequence from changing the
    // meaning of the next.
    KeyProbe probe;
    tv::Event e;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      e = tv::Event::Key(c.keys[i].first, c.keys[i].second);
      probe.ConvertEvent(e);
      // A prefix key must be swallowed whole, or the memo would also act on it. Sequences that end
      // in no command are left out, because their middle key may itself be unbound and stay a key
      // event.
      if (i + 1 < c.keys.size() && c.command != 0) {
        EXPECT_EQ(e.what, tv::evNothing);
      }
    }
    if (c.command == 0) {
      EXPECT_EQ(e.what, tv::evKeyDown);
    } else {
      EXPECT_EQ(e.what, tv::evCommand);
      EXPECT_EQ(e.command, c.command);
    }
  }
}

// The loop stops at 70 characters, as 70 + 5 is more than 72, and "abcd" makes 74. The blank is
// the 75th and 'x' the 76th, so nothing happens until 'y' makes 77; the break then goes in at
// offset 75, before 'x', and the blank in front of it is trimmed.
TEST(MessageMemoWrap, The77thCharacterTakesItsWordToTheNextLine) {
  Memo m;
  m.WordWrapOn();
  std::string line;
  while (line.size() + 5 <= 72) line += "word ";
  line += "abcd";            // 74 characters
  m.Type(line).Type(" xy");  // the 'y' is the 77th
  EXPECT_EQ(m.Text(), line + "\r\nxy");
  EXPECT_EQ(m.Cursor(), (tv::Point{2, 1}));
  // A blank typed at the margin starts a new line and is not kept.
  Memo b;
  // The line is 38 + 1 + 37 = 76 characters, so only the last blank crosses the margin. It is
  // trimmed first, which leaves the cursor at column 76, within the margin, and the break goes in
  // right there.
  b.WordWrapOn().Type(std::string(38, 'a') + " " + std::string(37, 'b') + " ");
  EXPECT_EQ(b.Text(), std::string(38, 'a') + " " + std::string(37, 'b') + "\r\n");
  EXPECT_EQ(b.Cursor(), (tv::Point{0, 1}));
}

// Without a blank in front of it the word has nowhere to break, so each character after the 76th
// is taken back. The indented word reaches the same end by another way: its own start is the only
// break on offer, and moving it down would leave just blanks behind, so 3 + 73 = 76 characters
// remain.
TEST(MessageMemoWrap, AWordLongerThanTheMarginStopsThere) {
  Memo m;
  m.WordWrapOn().Type(std::string(80, 'w'));
  EXPECT_EQ(m.Text(), std::string(76, 'w'));
  // Indented, it stops at the margin as well.
  Memo indented;
  indented.WordWrapOn().Type("   " + std::string(80, 'w'));
  EXPECT_EQ(indented.Text(), "   " + std::string(73, 'w'));
  // Without word wrap the line just grows.
  Memo plain;
  plain.Type(std::string(80, 'w'));
  EXPECT_EQ(plain.Text(), std::string(80, 'w'));
}

// Fifteen words of four letters, each with a blank, make 75 characters, and "xyz" brings them to
// 78.
TEST(MessageMemoWrap, AFullBufferStopsWrapping) {
  // 78 characters, the last word crossing the margin.
  const std::string words =
      "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo xyz";
  // Wrapping is refused once the length reaches the buffer size less one. For size 78 that is so
  // at the 77th character, so all 78 stay on one line. For size 100 the break adds two characters
  // and the blank before it goes, which gives 78 + 2 - 1 = 79.
  for (int size : {78, 100}) {
    SCOPED_TRACE(size);
    MessageMemo memo(tv::Rect(0, 0, 78, 8), nullptr, nullptr, size);
    memo.message().SetWordWrap(true);
    for (char c : words) {
      tv::Event e = tv::Event::Key(KeyCodeOfChar(static_cast<uint8_t>(c)));
      memo.HandleEvent(e);
    }
    // With no room left for the line break the line stays whole.
    EXPECT_EQ(memo.text().LineCount(), size == 78 ? 1 : 2);
    EXPECT_EQ(memo.text().length(), size == 78 ? 78 : 79);
  }
}

// Two blanks and fifteen times "word " make 77 characters. The last blank is trimmed, the break
// follows at column 76, and auto-indent repeats the two leading blanks on the new line before
// "next" is typed.
TEST(MessageMemoWrap, AutoIndentIndentsTheWrappedWord) {
  Memo m;
  m.WordWrapOn().Keys({tv::kbCtrlQ, KeyCodeOfChar('i')});
  m.Type("  ");
  for (int i = 0; i < 15; ++i) m.Type("word ");  // the last blank is the 77th column
  m.Type("next");
  EXPECT_EQ(
      m.Text(),
      "  word word word word word word word word word word word word word word word\r\n  next");
}

// Covers joining, the width of the gap and the choice of the break together. The second line loses
// its own indentation and gets two blanks in front because the line before it ends in a full stop.
TEST(MessageMemoReformat, JoinsShortLinesWithTwoBlanksAfterSentences) {
  Memo m;
  std::string text;
  const char* lines[] = {"This is a short line.",
                         "  Another one follows here",
                         "and more words",
                         "that continue the sentence!",
                         "Is it done?",
                         "Yes: it is",
                         "almost",
                         "done now"};
  for (const char* l : lines) text += std::string(l) + "\r\n";
  text += "\r\nNext paragraph.";
  m.SetText(text).Key(tv::kbCtrlB);
  EXPECT_TRUE(m.memo.message().word_wrap());
  // The word "continue" would end exactly at column 76, but a break needs a word start within the
  // margin and the next word would start at column 77. The break therefore goes before "continue",
  // and the first line ends at 67.
  EXPECT_EQ(m.Text(),
            "This is a short line.  Another one follows here and more words that\r\n"
            "continue the sentence!  Is it done?  Yes: it is almost done now\r\n"
            "\r\nNext paragraph.");
  // The cursor ends on the empty line after the paragraph, which is what lets the next press move
  // on to the following one.
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 2}));
  // On the empty line ^B only moves on.
  m.Key(tv::kbCtrlB);
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 3}));
}

// Three cases of what counts as one step for undo: a wrap, a whole reformat, and a run of single
// deletions.
TEST(MessageMemoUndo, TakesBackAWrapAReformatOrARunOfDeletionsAsOne) {
  Memo m;
  // These are 70 + 7 = 77 characters, so the final 'g' causes the wrap. The character goes in
  // before the wrap's undo step is opened, so the first undo removes the break but keeps the 'g',
  // and the second undo puts the break back.
  m.WordWrapOn().Type(std::string(70, 'a') + " bcdefg");
  ASSERT_EQ(m.Text(), std::string(70, 'a') + "\r\nbcdefg");
  m.Key(tv::kbCtrlU);  // the wrap of the last character
  EXPECT_EQ(m.Text(), std::string(70, 'a') + " bcdefg");
  m.Key(tv::kbCtrlU);  // and again: wrapped once more
  EXPECT_EQ(m.Text(), std::string(70, 'a') + "\r\nbcdefg");

  // The blanks after "rest" must survive the reformat as well as the undo, since only the line the
  // cursor ends on is trimmed, and that is the empty one.
  const std::string paragraph = "one two\r\nthree four\r\nfive\r\n\r\nrest   ";
  Memo r;
  r.SetText(paragraph).Key(tv::kbCtrlB);
  ASSERT_EQ(r.Text(), "one two three four five\r\n\r\nrest   ");
  r.Key(tv::kbCtrlU);
  EXPECT_EQ(r.Text(), paragraph);

  Memo d;
  d.SetText("keep words").Key(tv::kbEnd);
  // Six separate key presses leave "keep", and a single undo must restore them together.
  for (int i = 0; i < 6; ++i) d.Key(tv::kbBack);
  d.Key(tv::kbCtrlU);
  EXPECT_EQ(d.Text(), "keep words");
}

// The address has 7 + 80 = 87 characters and cannot fit any line. It moves to a line of its own,
// no character of it is dropped because nothing here was typed, and the words joined after it are
// broken off again behind it.
TEST(MessageMemoReformat, KeepsEveryCharacterOfALongWordAndOfPunctuatedLines) {
  Memo m;
  const std::string url = "http://" + std::string(80, 'u');
  m.SetText("see\r\n" + url + "\r\n(and) - more\r\n\"quoted\" text");
  m.Key(tv::kbCtrlB);
  EXPECT_EQ(m.Text(), "see\r\n" + url + "\r\n(and) - more \"quoted\" text");
  // Only . ! ? and : end a sentence; a NUL byte is a character like others.
  Memo nul;
  // The length 5 is passed explicitly, as the string would otherwise end at the NUL byte.
  nul.SetText(std::string("a\0\r\nb", 5)).Key(tv::kbCtrlB);
  EXPECT_EQ(nul.Text(), std::string("a\0 b", 4));
  // A paragraph of one line keeps the blank put after it.
  Memo one;
  // There is no line to join, yet the separator is still added, two blanks after a full stop. The
  // cursor then moves to the empty line, so the trimming after the command does not reach them.
  one.SetText("Single line.\r\n\r\nnext").Key(tv::kbCtrlB);
  EXPECT_EQ(one.Text(), "Single line.  \r\n\r\nnext");
}

// A first word that ends at column 75 is refused, because the limit is the margin less one. The
// text must stay as it was and the hook must be told exactly once; 74 characters would still be
// accepted.
TEST(MessageMemoReformat, AFirstWordBeyondTheMarginStopsIt) {
  Memo m;
  int asked = 0;
  m.memo.SetEditorDialog([&](int request, void*) -> uint16_t {
    if (request == edWrapNotPossible) ++asked;
    return tv::cmCancel;
  });
  m.SetText(std::string(75, 'x') + "\r\nshort");
  m.Key(tv::kbCtrlB);
  EXPECT_EQ(m.Text(), std::string(75, 'x') + "\r\nshort");
  EXPECT_EQ(asked, 1);
}

// The indent is half of what the margin leaves: (76 - 40) / 2 = 18, whatever blanks stood around
// the text before. For 75 characters the half of 1 rounds down to 0, 76 leaves nothing to share
// out, and 77 is beyond the margin, so these three lines stay as they are.
TEST(MessageMemoCentre, CentresWithinTheMarginOrLeavesTheLine) {
  struct Case {
    std::string line;
    std::string expected;
  };
  const Case cases[] = {
      {std::string(40, 'c'), std::string(18, ' ') + std::string(40, 'c')},
      {"   " + std::string(40, 'c') + "  ", std::string(18, ' ') + std::string(40, 'c')},
      {std::string(75, 'c'), std::string(75, 'c')},
      {std::string(76, 'c'), std::string(76, 'c')},
      {std::string(77, 'c'), std::string(77, 'c')},
      {"     ", ""},  // the blanks go as trailing blanks, then it gives up
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Memo m;
    m.SetText(c.line).Keys({tv::kbEnd, tv::kbCtrlO, KeyCodeOfChar('c')});
    EXPECT_EQ(m.Text(), c.expected);
  }
}

// The marker is set on the 'g' at offset 11. Typing four characters in front moves it to 15, and
// deleting "be" moves it back to 13, where the jump must find the same 'g'.
TEST(MessageMemoMarkers, AMarkerStaysOnItsCharacter) {
  Memo m;
  m.SetText("alpha beta gamma");
  m.Keys({tv::kbCtrlRight, tv::kbCtrlRight, tv::kbCtrlK, KeyCodeOfChar('3')});
  m.Keys({tv::kbHome}).Type("123 ");
  m.Keys({tv::kbCtrlRight, tv::kbDel, tv::kbDel});  // "alpha ta gamma"
  m.Keys({tv::kbCtrlPgDn, tv::kbCtrlQ, KeyCodeOfChar('3')});
  EXPECT_EQ(m.memo.text().At(m.memo.text().cursor()), 'g');
  EXPECT_EQ(m.Cursor().x, 13);
  // Deleting the marked character clears the marker.
  m.Key(tv::kbDel).Keys({tv::kbHome, tv::kbCtrlQ, KeyCodeOfChar('3')});
  EXPECT_EQ(m.Cursor().x, 0);
  EXPECT_EQ(m.memo.message().marker(3), 0);
}

// Stops are counted from 1 and cursor columns from 0, so the stop at 5 puts the cursor at column 4
// after four blanks. From column 6 the next stop is 10, which takes three blanks and ends at
// column 9.
TEST(MessageMemoTab, StopsEveryFifthColumnWithinTheMargin) {
  Memo m;
  m.Key(tv::kbCtrlI);
  EXPECT_EQ(m.Text(), "    ");
  EXPECT_EQ(m.Cursor(), (tv::Point{4, 0}));
  m.Type("ab").Key(tv::kbCtrlI);
  EXPECT_EQ(m.Cursor(), (tv::Point{9, 0}));
  // Past the last stop (column 70) the cursor goes to the next line.
  m.SetText(std::string(69, 'x') + "\r\nnext").Key(tv::kbEnd).Key(tv::kbCtrlI);
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 1}));
  // In overwrite mode it only moves, and not past the line's end.
  Memo o;
  o.SetText("0123456789abc").Key(tv::kbIns).Key(tv::kbCtrlI);
  EXPECT_EQ(o.Cursor(), (tv::Point{4, 0}));
  // The first of these goes from column 4 to 9. From 9 the next stop is 15, beyond the 13
  // characters of the line, so the cursor moves on as if to the next line, which for the last line
  // is the end of the text.
  o.Key(tv::kbCtrlI).Key(tv::kbCtrlI);
  EXPECT_EQ(o.Cursor(), (tv::Point{13, 0}));
  EXPECT_EQ(o.Text(), "0123456789abc");
}

// Typing is not a command and trims nothing, so the blanks go only with the next movement. That
// trims just the line the cursor arrives on: Up cleans the first line and leaves the second until
// the cursor returns to it.
TEST(MessageMemoBlanks, TrailingBlanksGoAfterAChangeWhenTheCursorMoves) {
  Memo m;
  m.SetText("first   \r\nsecond  ");
  m.Key(tv::kbDown).Key(tv::kbRight);  // no change yet: the blanks stay
  EXPECT_EQ(m.Text(), "first   \r\nsecond  ");
  m.Type("x");
  EXPECT_EQ(m.Text(), "first   \r\nsxecond  ");
  m.Key(tv::kbUp);
  EXPECT_EQ(m.Text(), "first\r\nsxecond  ");
  m.Key(tv::kbDown).Key(tv::kbEnd);
  EXPECT_EQ(m.Text(), "first\r\nsxecond");
  EXPECT_EQ(m.Cursor(), (tv::Point{7, 1}));
}

// Blanks can end up before a break in two ways. After "one" they are already at the end of the
// line when Enter is pressed; after "two" the blank becomes trailing only once the break has split
// the line.
TEST(MessageMemoBlanks, NewLineLeavesNoTrailingBlanks) {
  Memo m;
  m.Type("one   ").Key(tv::kbEnter);
  EXPECT_EQ(m.Text(), "one\r\n");
  // Enter before "words": the blank before the break goes.
  m.Type("  two words").Keys({tv::kbCtrlLeft}).Key(tv::kbEnter);
  EXPECT_EQ(m.Text(), "one\r\n  two\r\nwords");
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 2}));
}

TEST(MessageMemoCommands, LineScrollViewAndWordCommands) {
  Memo m;
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  m.SetText(text);
  m.Key(tv::kbCtrlEnd);
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 7}));
  m.Key(tv::kbCtrlZ).Key(tv::kbCtrlZ);  // the view moves down, the cursor stays
  EXPECT_EQ(m.memo.delta().y, 2);
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 7}));
  m.Key(tv::kbCtrlHome);
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 2}));
  m.Key(tv::kbCtrlZ);  // the cursor would leave the view: it moves down a line
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 3}));
  m.Key(tv::kbCtrlW).Key(tv::kbCtrlW).Key(tv::kbCtrlW);
  EXPECT_EQ(m.memo.delta().y, 0);
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 3}));

  // The word is taken from the cursor on, together with the one character after it, which is why
  // the selection ends in a blank.
  Memo w;
  w.SetText("take these words").Keys({tv::kbCtrlRight, tv::kbCtrlK, KeyCodeOfChar('t')});
  EXPECT_EQ(w.memo.text().SelectedText(), "these ");
  w.Key(tv::kbCtrlN);
  // The cursor stays before the new break; the blank left there goes.
  EXPECT_EQ(w.Text(), "take these\r\nwords");
  EXPECT_EQ(w.Cursor(), (tv::Point{10, 0}));
}

// Shift-End selects the whole text first, so a cut that went ahead without a clipboard would show
// as lost text. The list of requests also shows that search again asks nothing.
TEST(MessageMemoCommands, InertWithoutClipboardAndHookAndForeignCommandsPassOn) {
  Memo m;
  m.SetText("some text");
  std::vector<int> asked;
  m.memo.SetEditorDialog([&](int request, void*) -> uint16_t {
    asked.push_back(request);
    return tv::cmCancel;
  });
  m.Key(tv::kbEnd, tv::kShiftDown);
  m.Keys({tv::kbCtrlK, KeyCodeOfChar('y'), tv::kbShiftIns, tv::kbCtrlIns});
  m.Keys({tv::kbCtrlQ, KeyCodeOfChar('f'), tv::kbCtrlQ, KeyCodeOfChar('a'), tv::kbCtrlL});
  m.Keys({tv::kbCtrlJ, KeyCodeOfChar('l'), tv::kbCtrlO, KeyCodeOfChar('r')});
  m.Keys({tv::kbCtrlO, KeyCodeOfChar('i')});
  EXPECT_EQ(m.Text(), "some text");
  EXPECT_EQ(m.memo.message().right_margin(), 76);
  EXPECT_EQ(m.memo.message().tab_settings(), DefaultTabSettings());
  EXPECT_EQ(asked, (std::vector<int>{tv::edFind, tv::edReplace, edJumpToLine, edRightMargin,
                                     edTabSettings}));
  // ^QU only switches word wrap on, since the hook does not confirm.
  m.Keys({tv::kbCtrlQ, KeyCodeOfChar('u')});
  EXPECT_TRUE(m.memo.message().word_wrap());
  EXPECT_EQ(asked.back(), edReformatDocument);
  // ^KD and the program's own numbers from outside are not the memo's.
  tv::Event save = tv::Event::Key(tv::kbCtrlK);
  m.memo.HandleEvent(save);
  save = tv::Event::Key(KeyCodeOfChar('d'));
  m.memo.HandleEvent(save);
  EXPECT_EQ(save.what, tv::evCommand);
  EXPECT_EQ(save.command, cmSaveFile);
  // Number 200 arrives here as a finished command and not through the memo's keys, so it must be
  // left alone although it equals one of the memo's own.
  tv::Event foreign = tv::Event::Command(cmCentreLine);
  m.memo.HandleEvent(foreign);
  EXPECT_EQ(foreign.what, tv::evCommand);
}

// The hook writes its answer through info, which the memo reads after any result but cmCancel. The
// line typed as "3" is index 2, since cursor rows count from 0.
TEST(MessageMemoCommands, AnsweredRequestsTakeEffect) {
  Memo m;
  m.SetText("one\r\ntwo\r\nthree");
  m.memo.SetEditorDialog([](int request, void* info) -> uint16_t {
    if (request == edJumpToLine) *static_cast<std::string*>(info) = "3";
    if (request == edRightMargin) *static_cast<std::string*>(info) = "20";
    return tv::cmOK;
  });
  m.Keys({tv::kbCtrlJ, KeyCodeOfChar('l')});
  EXPECT_EQ(m.Cursor(), (tv::Point{0, 2}));
  m.Keys({tv::kbCtrlO, KeyCodeOfChar('r')});
  EXPECT_EQ(m.memo.message().right_margin(), 20);
  // ^QU, confirmed, reformats every paragraph at the new margin.
  m.SetText("aaa bbb ccc\r\nddd eee fff ggg\r\n\r\nhhh iii jjj kkk lll mmm\r\nnnn");
  m.Keys({tv::kbCtrlQ, KeyCodeOfChar('u')});
  EXPECT_EQ(m.Text(), "aaa bbb ccc ddd eee\r\nfff ggg\r\n\r\nhhh iii jjj kkk lll\r\nmmm nnn");
}

// The memo in a dialog, between an input line and a button.
TEST(MessageMemoDialog, TabMovesTheFocusAndTheDataComesBack) {
  os::FakeClock clock;
  tv::testing::HeadlessTerminal term({80, 25}, &clock);
  tv::testing::RecordingProgram app(term, clock, {}, {}, tv::testing::IndexPalette());
  tv::Dialog dialog(tv::Rect(0, 0, 80, 14), "Notes");
  auto* memo =
      dialog.Insert(std::make_unique<MessageMemo>(tv::Rect(1, 2, 79, 8), nullptr, nullptr, 501));
  auto* input = dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(1, 9, 30, 10), 20));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(2, 11, 12, 13), "~O~K", tv::cmOK, tv::bfDefault));
  term.Key(tv::kbCtrlI).Type("AREA.ONE").Key(tv::kbEnter).Type("AREA.TWO").Then([&] {
    EXPECT_TRUE(tv::testing::ShowsText(term, 1, 3, "    AREA.ONE "));
    EXPECT_TRUE(tv::testing::ShowsText(term, 1, 4, "AREA.TWO "));
    // The text is 8 characters long and the memo starts at column 1, so the cursor stands at 9.
    EXPECT_EQ(term.cursor(), (tv::Point{9, 4}));
  });
  term.Key(tv::kbTab).Then([&] { EXPECT_EQ(dialog.current(), input); });
  term.Key(tv::kbEnter);
  // The record has one entry for each control that holds data, in order of insertion; the button
  // has none, so the memo's text is entry 0.
  tv::DataRecord data{tv::MemoData::FromText("", 501), std::string()};
  EXPECT_EQ(app.ExecuteDialog(dialog, &data), tv::cmOK);
  EXPECT_EQ(std::get<tv::MemoData>(data[0]).Text(), "    AREA.ONE\r\nAREA.TWO");
  (void)memo;
}

}  // namespace
}  // namespace editor
