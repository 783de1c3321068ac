#include <gtest/gtest.h>

#include "platform/base/utf8.h"
#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/editor.h"
#include "platform/tv/memo.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/window.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::RecordingProgram;

// "a", "Ж" (2 bytes), "中" (3 bytes, two columns), "e" with a combining
// acute (1 + 2 bytes), a line break, "б".
constexpr std::string_view kMixed =
    "a\xd0\x96\xe4\xb8\xad"
    "e\xcc\x81\r\n\xd0\xb1";

TEST(EditorTextUtf8, CharacterStepsAndColumnsGoByWholeCharacters) {
  EditorText t(100);
  t.SetUtf8(true);
  t.SetText(kMixed);
  const int boundaries[] = {0, 1, 3, 6, 9, 11, 13};
  const int columns[] = {0, 1, 2, 4, 5, 0, 1};
  for (std::size_t i = 0; i + 1 < std::size(boundaries); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.NextChar(boundaries[i]), boundaries[i + 1]);
    EXPECT_EQ(t.PrevChar(boundaries[i + 1]), boundaries[i]);
  }
  for (std::size_t i = 0; i < std::size(boundaries); ++i) {
    EXPECT_EQ(t.Column(boundaries[i]), columns[i]) << boundaries[i];
  }
  // A column inside the wide character finds the character's start; one
  // past the line's end finds the line end.
  EXPECT_EQ(t.PosAtColumn(0, 3), 3);
  EXPECT_EQ(t.PosAtColumn(0, 4), 6);
  EXPECT_EQ(t.PosAtColumn(0, 40), 9);
  // Word steps treat the letters of any script as word characters.
  t.SetText("\xd0\xb6\xd1\x83\xd0\xba \xd0\xb1\xd0\xbe\xd0\xb1");
  EXPECT_EQ(t.NextWord(0), 7);
  EXPECT_EQ(t.PrevWord(13), 7);
}

TEST(EditorTextUtf8, AStrayByteIsACharacterOfItsOwn) {
  EditorText t(100);
  t.SetUtf8(true);
  t.SetText("\xd0\x96\x96z\xe2\x82");  // Ж, a stray continuation byte, z, a cut euro
  EXPECT_EQ(t.NextChar(0), 2);
  EXPECT_EQ(t.NextChar(2), 3);
  EXPECT_EQ(t.PrevChar(3), 2);
  EXPECT_EQ(t.PrevChar(2), 0);
  EXPECT_EQ(t.Column(4), 3);
  EXPECT_EQ(t.NextChar(4), 5);
  EXPECT_EQ(t.Column(6), 5);
}

TEST(EditorTextUtf8, SetTextCutsAtACharacter) {
  EditorText t(4);
  t.SetUtf8(true);
  t.SetText("ab\xe2\x82\xac");
  EXPECT_EQ(t.Text(), "ab");
  EditorText bytes(4);
  bytes.SetText("ab\xe2\x82\xac");
  EXPECT_EQ(bytes.Text(), "ab\xe2\x82") << "code-page text is cut by bytes, as it always was";
}

TEST(MemoDataUtf8, ARecordOfUtf8TextIsCutBetweenCharacters) {
  EXPECT_EQ(MemoData::FromUtf8Text("ab€", 4).Text(), "ab");
  EXPECT_EQ(MemoData::FromUtf8Text("ab€", 4).buffer_size(), 4);
  EXPECT_EQ(MemoData::FromUtf8Text("ab€", 5).Text(), "ab€");
}

// Events that type UTF-8 text, as the keyboard decoder makes them.
void TypeUtf8(Editor& e, std::string_view text) {
  for (std::size_t p = 0; p < text.size();) {
    auto c = base::DecodeUtf8At(text, p);
    Event event = Event::Character(c->code);
    e.HandleEvent(event);
    p += c->length;
  }
}

void Press(Editor& e, KeyCode key, uint8_t shift = 0) {
  Event event = Event::Key(key, shift);
  e.HandleEvent(event);
}

struct EditCase {
  const char* name;
  std::string start;
  int buffer;
  std::vector<KeyCode> before;  // keys pressed before typing
  std::string typed;
  std::vector<KeyCode> after;
  std::string text;
  int cursor;  // bytes
};

TEST(EditorUtf8, KeysEditByWholeCharacters) {
  const EditCase cases[] = {
      {"typed Cyrillic and euro", "", 100, {}, "Жук €", {}, "Жук €", 10},
      {"Backspace over a two-byte letter", "Жук", 100, {kbEnd}, "", {kbBack}, "Жу", 4},
      {"Backspace over a letter with its accent", "xe\xcc\x81", 100, {kbEnd}, "", {kbBack}, "x", 1},
      {"Del of a wide character", "中文", 100, {}, "", {kbDel}, "文", 0},
      {"Left over a wide character, then typing",
       "中文",
       100,
       {kbEnd, kbLeft},
       "a",
       {},
       "中a文",
       4},
      {"overwrite replaces a whole character", "ЖЖ", 100, {kbIns}, "z", {}, "zЖ", 1},
      {"a combining mark joins the letter in overwrite mode too",
       "ab",
       100,
       {kbRight, kbIns},
       "\xcc\x81",
       {},
       "a\xcc\x81"
       "b",
       3},
      {"a full buffer refuses a character that does not fit", "", 5, {}, "ЖЖЖa", {}, "ЖЖa", 5},
      {"a code-page key without a code point types its glyph", "", 100, {0x0082}, "", {}, "é", 2},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, c.buffer);
    e.SetUtf8(true);
    e.SetText(c.start);
    for (KeyCode k : c.before) Press(e, k);
    TypeUtf8(e, c.typed);
    for (KeyCode k : c.after) Press(e, k);
    EXPECT_EQ(e.text().Text(), c.text);
    EXPECT_EQ(e.text().cursor(), c.cursor);
  }
}

TEST(EditorUtf8, SelectionTypedOverAndUndoneKeepsWholeCharacters) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 100);
  e.SetUtf8(true);
  e.SetText("абвг");
  Press(e, kbEnd);
  Press(e, kbLeft, kShiftDown);
  Press(e, kbLeft, kShiftDown);
  EXPECT_EQ(e.text().SelectedText(), "вг");
  TypeUtf8(e, "ы");
  EXPECT_EQ(e.text().Text(), "абы");
  Press(e, kbCtrlU);
  EXPECT_EQ(e.text().Text(), "абвг");
  // "Ё" is D0 81 and "с" D1 81: a compound change of one into the other is
  // recorded up to a character's end, not up to their common last byte, so
  // that undo leaves the cursor between two characters.
  e.SetText("аЁб");
  e.text().BeginCompound();
  ASSERT_TRUE(e.text().Replace(2, 4, "с"));
  ASSERT_TRUE(e.text().Replace(4, 6, "б"));
  e.text().EndCompound();
  ASSERT_TRUE(e.text().Undo());
  EXPECT_EQ(e.text().Text(), "аЁб");
  const int cursor = e.text().cursor();
  EXPECT_EQ(cursor, 4);
  EXPECT_NE(static_cast<uint8_t>(e.text().At(cursor)) & 0xC0, 0x80) << cursor;
}

TEST(EditorUtf8, CodePageEditorIgnoresCharactersWithoutACodePageByte) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 100);
  Event euro = Event::Character(U'€');
  e.HandleEvent(euro);
  EXPECT_EQ(euro.what, evKeyDown);
  EXPECT_EQ(e.text().Text(), "");
}

TEST(EditorUtf8, FindFoldsOnlyAsciiAndMatchesOnCharacters) {
  Editor e(Rect(0, 0, 30, 5), nullptr, nullptr, 100);
  e.SetUtf8(true);
  // "Ж" is D0 96 and "ж" D0 B6: a byte fold of the code page would take
  // B6 and 96 for other letters; and the search for the byte 96 alone
  // must not stop inside "Ж".
  e.SetText("Жxz");
  std::string find = "XZ";
  e.SetEditorDialog([&](int request, void* info) {
    if (request == edFind) {
      static_cast<FindRecord*>(info)->find = find;
      return cmOK;
    }
    return cmCancel;
  });
  Press(e, kbCtrlQ);
  Press(e, 0x0046);  // F
  EXPECT_EQ(e.text().sel_start(), 2);
  EXPECT_EQ(e.text().sel_end(), 4);
  find = "\x96xz";
  Press(e, kbCtrlPgUp);
  Press(e, kbCtrlQ);
  Press(e, 0x0046);
  EXPECT_FALSE(e.text().HasSelection());
}

// A memo in a dialog, as the dialogs' multi-line fields are.
struct MemoUtf8Dialog : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock};
  Dialog dialog{Rect(0, 0, 40, 12), "Memo"};
  Memo* memo;

  MemoUtf8Dialog() {
    // Ten columns wide, from screen column 2 of row 3.
    memo = dialog.Insert(std::make_unique<Memo>(Rect(2, 2, 12, 6), nullptr, nullptr, 501));
    dialog.Insert(std::make_unique<Button>(Rect(2, 9, 12, 11), "~O~K", cmOK, bfDefault));
    memo->SetUtf8(true);
  }
};

TEST_F(MemoUtf8Dialog, TypedCharactersAreShownByColumnsAndComeBackAsUtf8) {
  term.TypeUtf8("Жук€").Key(kbEnter).TypeUtf8("中文e\xcc\x81").Then([&] {
    EXPECT_TRUE(testing::ShowsText(term, 2, 3, "Жук€      "));
    EXPECT_TRUE(testing::ShowsText(term, 2, 4, "中文e\xcc\x81     "));
    EXPECT_EQ(term.cursor(), (Point{7, 4}));
  });
  term.Key(kbTab).Key(kbEnter);
  DataRecord data{MemoData::FromText("", 501)};
  EXPECT_EQ(app.ExecuteDialog(dialog, &data), cmOK);
  EXPECT_EQ(std::get<MemoData>(data[0]).Text(), "Жук€\r\n中文e\xcc\x81");
}

TEST_F(MemoUtf8Dialog, AWideCharacterCutByTheRightEdgeShowsABlank) {
  ASSERT_TRUE(memo->SetData(MemoData::FromText("abcdefghi中z", 501)));
  term.Idle()
      .Then([&] { EXPECT_TRUE(testing::ShowsText(term, 2, 3, "abcdefghi ")) << term.Dump(); })
      .Key(kbEnd)
      .Then([&] {
        // Scrolled so that the cursor after "z" (column 12) is in view:
        // from column 3 on, "defghi中z" and the cursor.
        EXPECT_TRUE(testing::ShowsText(term, 2, 3, "defghi中z ")) << term.Dump();
        EXPECT_EQ(term.cursor(), (Point{11, 3}));
      })
      .Key(kbEsc);
  app.ExecView(dialog);
}

}  // namespace
}  // namespace tv
