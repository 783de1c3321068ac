/*
 * Tests the memo's data record, its full buffer, and its keys and colours inside a dialog. The
 * plain tests send events straight to a memo that has no owner. The dialog tests queue keys and
 * checks on a headless terminal, which run in order once the dialog is executed.
 */
#include "platform/tv/memo.h"

#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::IndexPalette;
using testing::RecordingProgram;

// Calls the editor directly, so no dialog or focus handling comes between.
void Press(Editor& e, KeyCode key) {
  Event event = Event::Key(key);
  e.HandleEvent(event);
}

TEST(MemoDataTest, RecordIsTheLengthThenTheZeroFilledBuffer) {
  const MemoData d = MemoData::FromText("A\r\nB", 8);
  // The length 4 comes low byte first, then 4 bytes of text and 4 zeros: 8 + 2 = 10 bytes.
  const std::vector<uint8_t> golden{0x04, 0x00, 'A', '\r', '\n', 'B', 0, 0, 0, 0};
  EXPECT_EQ(d.bytes(), golden);
  EXPECT_EQ(d.Text(), "A\r\nB");
  // A text longer than the buffer is cut; a length beyond the buffer is
  // read as the buffer.
  EXPECT_EQ(MemoData::FromText("abcdef", 3).Text(), "abc");
  // The claimed length of 65535 is cut to the 2 bytes that follow it.
  EXPECT_EQ(MemoData::FromBytes({0xFF, 0xFF, 'x', 'y'}).Text(), "xy");
  // An empty vector is padded to two zero bytes, which read as length 0.
  EXPECT_EQ(MemoData::FromBytes({}).length(), 0);
}

TEST(MemoTest, DataRecordRoundTripsAtTheDialogSizes) {
  for (int size : {501, 5001}) {
    SCOPED_TRACE(size);
    Memo memo(Rect(0, 0, 40, 5), nullptr, nullptr, size);
    EXPECT_EQ(memo.DataSize(), size + 2);
    std::string text;
    // A line of at most 10 bytes is added only while the text is shorter than size - 10. At 5001
    // that gives at most 4990 + 10 = 5000 bytes, which leaves room for the character typed later.
    for (int i = 0; static_cast<int>(text.size()) < size - 10; ++i) {
      text += "Line " + std::to_string(i) + "\r\n";
    }
    ASSERT_TRUE(memo.SetData(MemoData::FromText(text, size)));
    EXPECT_EQ(memo.text().Text(), text);
    EXPECT_FALSE(memo.text().modified());
    // The cursor starts at the beginning after SetData; this moves it to the end, so that the
    // character is appended.
    Press(memo, kbCtrlPgDn);
    Press(memo, KeyCodeOfChar('!'));
    const auto data = memo.GetData();
    ASSERT_TRUE(data.has_value());
    const auto& record = std::get<MemoData>(*data).bytes();
    ASSERT_EQ(static_cast<int>(record.size()), size + 2);
    // One more than the text that was set, for the typed character.
    const int length = static_cast<int>(text.size()) + 1;
    EXPECT_EQ(record[0] | (record[1] << 8), length);
    EXPECT_EQ(std::string(record.begin() + 2, record.begin() + 2 + length), text + "!");
    EXPECT_TRUE(
        std::all_of(record.begin() + 2 + length, record.end(), [](uint8_t b) { return b == 0; }));
    // A string field is not a MemoData, so the memo must refuse it.
    EXPECT_FALSE(memo.SetData(DataField{std::string("not a memo record")}));
  }
}

TEST(MemoTest, AFullMemoRefusesMoreText) {
  Memo memo(Rect(0, 0, 20, 3), nullptr, nullptr, 5);
  int asked = 0;
  // Counts the editor's requests about a full buffer and answers each with cancel.
  memo.SetEditorDialog([&](int request, void*) {
    if (request == edOutOfMemory) ++asked;
    return cmCancel;
  });
  for (char c : std::string("abcdefg")) Press(memo, KeyCodeOfChar(c));
  EXPECT_EQ(memo.text().Text(), "abcde");
  Press(memo, kbEnter);
  EXPECT_EQ(memo.text().Text(), "abcde");
  // The characters f and g and the line break of Enter are refused, and each asks once.
  EXPECT_EQ(asked, 3);
}

// A dialog with an input line, a memo and a button, the memo first.
struct MemoDialog : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, IndexPalette()};
  Dialog dialog{Rect(0, 0, 40, 12), "Memo"};
  Memo* memo;
  InputLine* input;

  MemoDialog() {
    // The order of insertion sets the order of the data fields: the memo is field 0 and the input
    // line field 1.
    memo = dialog.Insert(std::make_unique<Memo>(Rect(2, 2, 30, 6), nullptr, nullptr, 501));
    input = dialog.Insert(std::make_unique<InputLine>(Rect(2, 7, 30, 8), 20));
    dialog.Insert(std::make_unique<Button>(Rect(2, 9, 12, 11), "~O~K", cmOK, bfDefault));
  }
};

TEST_F(MemoDialog, TabMovesTheFocusWhileEnterAndCtrlIStayInTheMemo) {
  // Enter must give a line break here although the dialog has a default button, and Ctrl-I must
  // give a tab character instead of moving the focus.
  term.Type("one").Key(kbEnter).Type("two").Key(kbCtrlI).Then([&] {
    EXPECT_EQ(dialog.current(), memo);
    EXPECT_EQ(memo->text().Text(), "one\r\ntwo\t");
    // The second line is one row below the memo's first, and the tab shows as blanks.
    EXPECT_TRUE(testing::ShowsText(term, 2, 4, "two     "));
  });
  // Overwrite mode shows a block cursor, in the memo and in the input line.
  term.Key(kbIns).Then([&] { EXPECT_TRUE(term.cursor_block()); });
  term.Key(kbIns).Then([&] { EXPECT_FALSE(term.cursor_block()); });
  term.Key(kbTab).Then([&] { EXPECT_EQ(dialog.current(), input); });
  term.Key(kbIns).Then([&] { EXPECT_TRUE(term.cursor_block()); });
  term.Key(kbIns).Then([&] { EXPECT_FALSE(term.cursor_block()); });
  // In the input line Enter is not taken as text, so it reaches the default button and ends the
  // dialog with cmOK.
  term.Type("x").Key(kbEnter);
  // The record must match the controls in type and order; the button has no field.
  DataRecord data{MemoData::FromText("", 501), std::string()};
  EXPECT_EQ(app.ExecuteDialog(dialog, &data), cmOK);
  EXPECT_EQ(std::get<MemoData>(data[0]).Text(), "one\r\ntwo\t");
  EXPECT_EQ(std::get<std::string>(data[1]), "x");
}

TEST_F(MemoDialog, DrawsInTheMemoColoursWithTheSelection) {
  ASSERT_TRUE(memo->SetData(MemoData::FromText("abcd\r\nef", 501)));
  // The first Right puts the cursor behind a. The shifted keys then select from there to column 2
  // of the second line, which is the end of ef.
  term.Key(kbRight).Key(kbRight, kShiftDown).Key(kbDown, kShiftDown).Then([&] {
    // The memo's first row is on screen row 3 (below the menu line), from
    // column 2. Dialog entries 26 and 27 are the application's 57 and 58.
    EXPECT_TRUE(testing::AttrsAre(term, 2, 3, "aBBBBBBBBB", {{'a', 57}, {'B', 58}}));
    // The selection ends behind ef, so only two cells of this row have its colour, while the
    // selected line break above colours its row beyond the text.
    EXPECT_TRUE(testing::AttrsAre(term, 2, 4, "BBaaaaa", {{'a', 57}, {'B', 58}}));
    EXPECT_EQ(memo->text().SelectedText(), "bcd\r\nef");
  });
  term.Key(kbEsc);
  app.ExecView(dialog);
}

}  // namespace
}  // namespace tv
