/*
 * Checks the UTF-8 mode of the input line at three levels: key events sent through a dialog and
 * compared by text and byte cursor, direct calls on a field without an owner, and scripted typing
 * compared with the cells on a headless screen. The screen tests queue their whole script first;
 * ExecView then plays it, running the checks between the keys, until Esc closes the dialog. Two
 * tests also use a plain byte field, to pin down where the modes differ.
 */
#include "platform/tv/input_line.h"

#include <gtest/gtest.h>

#include "platform/base/utf8.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::RecordingProgram;

// Events that type UTF-8 text, as the keyboard decoder makes them.
std::vector<Event> Typed(std::string_view text) {
  std::vector<Event> events;
  // Makes one event for each code point, so a letter followed by a combining accent comes as two
  // key presses. The decoded result is used unchecked, so the text must be valid UTF-8.
  for (int p = 0; p < static_cast<int>(text.size());) {
    auto c = base::DecodeUtf8At(text, static_cast<std::size_t>(p));
    events.push_back(Event::Character(c->code));
    p += static_cast<int>(c->length);
  }
  return events;
}

// Joins two key sequences, so that a case can mix special keys with typed characters.
std::vector<Event> Then(std::vector<Event> a, std::initializer_list<Event> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row: the field is filled with start, which also selects it all, then gets the keys. Keys
// that type at once therefore replace start, and rows that edit it begin with End or Home.
struct Utf8Case {
  const char* name;
  std::string start;
  int max_len;
  std::vector<Event> keys;
  std::string text;
  // Counted in bytes, so "Жук €" ends at 3 * 2 + 1 + 3 = 10.
  int cursor;  // bytes
};

TEST(InputLineUtf8, KeysEditByCharacters) {
  const Event end = Event::Key(kbEnd), home = Event::Key(kbHome), back = Event::Key(kbBack);
  const Event left = Event::Key(kbLeft), right = Event::Key(kbRight), del = Event::Key(kbDel);
  const Event shift_left = Event::Key(kbLeft, kShiftDown);
  // In the length rows a third two-byte letter would make 6 bytes against a limit of 5 and is
  // refused, while a one-byte letter still fits. In the Shift row the two steps select bytes 4 to
  // 8 of 8, and the typed letter leaves 6.
  const Utf8Case cases[] = {
      {"Cyrillic and the euro replace the selection", "old", 20, Typed("Жук €"), "Жук €", 10},
      {"code-page key without a code point types its glyph", "", 20, {Event::Key(0x0082)}, "é", 2},
      {"Backspace takes a whole two-byte letter", "Жук", 20, {end, back}, "Жу", 4},
      {"Backspace takes a three-byte euro", "a€", 20, {end, back}, "a", 1},
      {"Backspace takes a letter with its accent", "xe\xcc\x81", 20, {end, back}, "x", 1},
      {"Del takes the character under the cursor", "Жук", 20, {home, del}, "ук", 0},
      {"Left and Right step over whole characters", "中文", 20,
       Then({end, left}, {Event::Character(U'a')}), "中a文", 4},
      {"Right past a combining mark", "e\xcc\x81z", 20, {home, right}, "e\xcc\x81z", 3},
      {"a combining mark typed joins the letter before it", "", 20, Typed("e\xcc\x81"), "e\xcc\x81",
       3},
      {"maximum length in bytes never splits a character", "", 5, Typed("ЖЖЖ"), "ЖЖ", 4},
      {"a one-byte letter still fits where a two-byte one did not", "", 5, Typed("ЖЖЖa"), "ЖЖa", 5},
      {"Shift-selection typed over", "абвг", 20,
       Then({end, shift_left, shift_left}, {Event::Character(U'ы')}), "абы", 6},
      {"overwrite replaces a whole character",
       "ЖЖ",
       20,
       {home, Event::Key(kbIns), Event::Character(U'z')},
       "zЖ",
       1},
      {"overwrite that would not fit changes nothing",
       "ab",
       2,
       {home, Event::Key(kbIns), Event::Character(U'Ж')},
       "ab",
       0},
      {"controls type nothing", "a", 20, {end, Event::Key(kbCtrlA), Event::Key(kbAltX)}, "a", 1},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so no selection, Ins state or screen content carries over.
    os::FakeClock clock;
    HeadlessTerminal term;
    RecordingProgram app{term, clock};
    Dialog d(Rect(0, 0, 30, 5), "");
    auto* in = d.Insert(std::make_unique<InputLine>(Rect(1, 1, 20, 2), c.max_len));
    in->SetUtf8(true);
    in->SetText(c.start);
    app.desktop()->Insert(std::make_unique<View>(Rect(0, 0, 1, 1)));
    // The dialog stays owned by this scope. Declared after app, it is destroyed first and takes
    // itself out of the desktop.
    app.desktop()->InsertBorrowed(d);
    d.Select();
    // Copies each event, because HandleEvent clears the ones it uses and the table is const.
    for (Event e : c.keys) d.HandleEvent(e);
    EXPECT_EQ(in->text(), c.text);
    EXPECT_EQ(in->cursor_pos(), c.cursor);
    EXPECT_EQ(in->GetData(), DataField{c.text});
  }
}

TEST(InputLineUtf8, SetTextCutsAtACharacter) {
  InputLine in(Rect(0, 0, 10, 1), 4);
  in.SetUtf8(true);
  // Five bytes against a limit of 4: the cut would fall inside the three-byte euro, so the text
  // goes back to 2 bytes.
  in.SetText("ab€");
  EXPECT_EQ(in.text(), "ab");
  EXPECT_TRUE(in.SetData(DataField{std::string("a\xcc\x81\xcc\x81")}));
  EXPECT_EQ(in.text(), "a\xcc\x81") << "cut between a letter's two marks";
  InputLine bytes(Rect(0, 0, 10, 1), 4);
  bytes.SetText("ab€");
  EXPECT_EQ(bytes.text(), "ab\xe2\x82") << "a code-page field cuts bytes, as it always did";
}

TEST(InputLineUtf8, BytesFieldIgnoresCharactersWithoutACodePageByte) {
  InputLine in(Rect(0, 0, 10, 1), 10);
  // No group selects this field, and HandleEvent ignores keys without sfSelected.
  in.SetState(sfSelected, true);
  Event euro = Event::Character(U'€');
  in.HandleEvent(euro);
  // The event keeps its type because the field returns before ClearEvent.
  EXPECT_EQ(euro.what, evKeyDown) << "left for someone else";
  EXPECT_EQ(in.text(), "");
  Event e_acute = Event::Character(U'é');
  in.HandleEvent(e_acute);
  EXPECT_EQ(in.text(), "\x82");
}

// Members are built in this order and refer to earlier ones: app needs term and clock, and in
// points into d, which owns the field.
struct InputLineUtf8Screen : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{40, 8}, &clock};
  RecordingProgram app{term, clock};
  Dialog d{Rect(0, 0, 30, 5), ""};
  // Eight columns of text between the arrow cells.
  InputLine* in = d.Insert(std::make_unique<InputLine>(Rect(1, 1, 11, 2), 60));

  InputLineUtf8Screen() { in->SetUtf8(true); }
  // Asked for inside the steps, while the dialog is inserted, since the global position depends on
  // the owners.
  Point Origin() const { return in->MakeGlobal(Point{0, 0}); }
};

TEST_F(InputLineUtf8Screen, TypedTextIsShownAndReadBack) {
  term.TypeUtf8("Жук €")
      .Then([&] {
        const Point o = Origin();
        EXPECT_TRUE(testing::ShowsText(term, o.x, o.y, " Жук €   ")) << term.Dump();
        // One arrow cell plus five columns of text put the cursor in column 6.
        EXPECT_EQ(term.cursor(), (Point{o.x + 6, o.y}));
      })
      .Key(kbEsc);
  app.ExecView(d);
  EXPECT_EQ(in->text(), "Жук €");
}

TEST_F(InputLineUtf8Screen, WideCharactersAtTheRightEdgeScrollWhole) {
  // Four wide characters fill the eight columns; a fifth scrolls the field
  // by a whole character, never showing half of one.
  term.TypeUtf8("中文字符")
      .Then([&] {
        const Point o = Origin();
        EXPECT_TRUE(testing::ShowsText(term, o.x, o.y, " 中文字符 ")) << term.Dump();
        EXPECT_EQ(term.cursor(), (Point{o.x + 9, o.y})) << "in the right arrow's cell";
      })
      .TypeUtf8("好")
      .Then([&] {
        const Point o = Origin();
        // Ten columns do not fit in eight, so first_pos_ moves on by one three-byte character and
        // the left arrow appears.
        EXPECT_TRUE(testing::ShowsText(term, o.x, o.y, "◄文字符好 ")) << term.Dump();
      })
      .Key(kbHome)
      .Then([&] {
        const Point o = Origin();
        // Home scrolls back to 0, and now the last character is the hidden one.
        EXPECT_TRUE(testing::ShowsText(term, o.x, o.y, " 中文字符►")) << term.Dump();
      })
      .TypeUtf8("a")
      .Then([&] {
        const Point o = Origin();
        // "a中文字" takes seven columns; the next wide character does not
        // fit in the eighth, which stays blank.
        EXPECT_TRUE(testing::ShowsText(term, o.x, o.y, " a中文字 ►")) << term.Dump();
        EXPECT_EQ(term.cursor(), (Point{o.x + 2, o.y}));
      })
      .Key(kbEsc);
  app.ExecView(d);
}

}  // namespace
}  // namespace tv
