/*
 * Drives dialogs and their controls through scripted keys on a headless screen and checks results,
 * data records and drawn cells. A script is queued on the terminal before the dialog runs, because
 * the modal call returns only once a key has ended the dialog. Checks that need the dialog while
 * it is open sit in callbacks placed between the keys. Static text layout and input line editing
 * are tested with tables of cases, without a modal run.
 */
#include "platform/tv/dialog.h"

#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/desktop.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/static_text.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::IndexPalette;
using testing::RecordingProgram;

// A dialog in the shape of the reader's forms: a labelled input line, a
// display-only one, check boxes and radio buttons without texts, OK and
// Cancel.
struct Form {
  std::unique_ptr<Dialog> dialog = std::make_unique<Dialog>(Rect(5, 2, 65, 14), "Form");
  // These pointers only borrow the controls: Insert takes the unique_ptr, so the controls belong
  // to the dialog and the pointers are good only as long as it lives.
  InputLine* name;
  InputLine* shown;
  CheckBoxes* boxes;
  RadioButtons* radio;
  Button* ok;
  Button* cancel;

  // The order of insertion matters twice: it sets the order of the fields in the data record and
  // the order in which Tab visits the controls. Moving a line here breaks the expectations below.
  Form() {
    name = dialog->Insert(std::make_unique<InputLine>(Rect(11, 2, 30, 3), 10));
    // The label needs the pointer to its input line, so the line has to be inserted first.
    dialog->Insert(std::make_unique<Label>(Rect(1, 2, 10, 3), "~N~ame:", name));
    shown = dialog->Insert(std::make_unique<InputLine>(Rect(11, 3, 30, 4), 35));
    shown->SetDisplayOnly(true);
    boxes = dialog->Insert(
        std::make_unique<CheckBoxes>(Rect(31, 2, 36, 5), std::vector<std::string>{"", "", ""}));
    radio = dialog->Insert(std::make_unique<RadioButtons>(
        Rect(40, 2, 55, 5), std::vector<std::string>{"~F~irst", "~S~econd", "T~h~ird"}));
    ok = dialog->Insert(std::make_unique<Button>(Rect(12, 8, 22, 10), "~O~K", cmOK, bfDefault));
    cancel =
        dialog->Insert(std::make_unique<Button>(Rect(34, 8, 46, 10), "Cancel", cmCancel, bfNormal));
  }
};

struct DialogFixture : ::testing::Test {
  // Order of members counts: app is built from term and clock, and form, declared last, is
  // destroyed before the program it ran in.
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, IndexPalette()};
  Form form;
};

// Seven views are inserted but the record has four fields, since the label and the two buttons
// carry no data.
TEST_F(DialogFixture, DataRecordFollowsInsertionOrder) {
  form.shown->SetText("2:280/1");
  const DataRecord expected{std::string(""), std::string("2:280/1"), uint16_t{0}, uint16_t{0}};
  EXPECT_EQ(form.dialog->GetAllData(), expected);

  // Box value 5 is binary 101, the first and third box; radio value 2 is the index of the third
  // item.
  EXPECT_TRUE(form.dialog->SetAllData(
      {std::string("much too long a name"), std::string("x"), uint16_t{5}, uint16_t{2}}));
  EXPECT_EQ(form.name->text(), "much too l");  // cut to its maximum
  EXPECT_EQ(form.boxes->value(), 5);
  EXPECT_EQ(form.radio->value(), 2);
  // A record of the wrong shape is refused.
  EXPECT_FALSE(form.dialog->SetAllData({uint16_t{1}, std::string("x"), uint16_t{0}, uint16_t{0}}));
  EXPECT_FALSE(form.dialog->SetAllData({std::string("a")}));
}

TEST_F(DialogFixture, ModalDialogReturnsTheButtonAndTheEditedData) {
  // Box value 4 has only the third box set; toggling the first adds 1 and gives 5. The radio value
  // goes from 0 to 1 with one Down.
  DataRecord data{std::string("old"), std::string("2:280/1"), uint16_t{4}, uint16_t{0}};
  // The name is selected on focus, so typing replaces it; Tab skips the
  // display-only line; Space toggles the first box; Down moves the radio
  // selection; Enter presses OK, the default.
  term.Type("abc").Key(kbTab).Key(KeyCodeOfChar(' ')).Key(kbTab).Key(kbDown).Key(kbEnter);
  EXPECT_EQ(app.ExecuteDialog(*form.dialog, &data), cmOK);
  const DataRecord expected{std::string("abc"), std::string("2:280/1"), uint16_t{5}, uint16_t{1}};
  EXPECT_EQ(data, expected);
}

TEST_F(DialogFixture, EscCancelsAndLeavesTheDataAlone) {
  DataRecord data{std::string("old"), std::string(""), uint16_t{0}, uint16_t{0}};
  // The typed text does change the control, so the test shows that a cancelled dialog does not
  // copy its contents back into the record.
  term.Type("new").Key(kbEsc);
  EXPECT_EQ(app.ExecuteDialog(*form.dialog, &data), cmCancel);
  EXPECT_EQ(std::get<std::string>(data[0]), "old");
}

TEST_F(DialogFixture, ButtonHotKeys) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    uint16_t result;
    std::string typed;
    uint16_t radio;
  };
  const Case cases[] = {
      // In the input line a plain letter is text; Alt+letter presses.
      {"plain letter in input line", {KeyCodeOfChar('o'), kbAltO}, cmOK, "o", 0},
      // Cancel has no hot key; Esc still cancels.
      {"no hot key", {kbAltC, kbEsc}, cmCancel, "", 0},
      // Outside an input line the plain letters reach the controls in
      // post-process: 's' chooses the radio item, 'o' presses OK.
      {"plain letter outside input", {kbTab, KeyCodeOfChar('s'), KeyCodeOfChar('o')}, cmOK, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Typed text and the chosen radio item stay in the controls, so each case gets a form of its
    // own.
    Form f;
    // Each script must end with a key that closes the dialog, or ExecView would not return its
    // result here.
    for (KeyCode k : c.keys) term.Key(k);
    EXPECT_EQ(app.ExecView(*f.dialog), c.result);
    EXPECT_EQ(f.name->text(), c.typed);
    EXPECT_EQ(f.radio->value(), c.radio);
  }
}

TEST_F(DialogFixture, EnterPressesTheFocusedButton) {
  // Tab to OK, then to Cancel: Cancel takes the default role.
  term.Keys({kbTab, kbTab, kbTab, kbTab}).Then([&] {
    EXPECT_TRUE(form.cancel->GetState(sfFocused));
    EXPECT_TRUE(form.cancel->is_default());
    EXPECT_FALSE(form.ok->is_default());
  });
  term.Key(kbEnter);
  EXPECT_EQ(app.ExecView(*form.dialog), cmCancel);
}

TEST_F(DialogFixture, TabAndShiftTabCycleOverSelectableControls) {
  std::vector<View*> seen;
  // Records the focused control itself, not its text, so the sequence can be compared by pointer.
  auto note = [&] { seen.push_back(form.dialog->current()); };
  // Seven notes are taken: one at the start, one after each of five Tabs, the fifth wrapping from
  // Cancel to the name, and one after Shift-Tab, which wraps back to Cancel.
  term.Then(note).Key(kbTab).Then(note).Key(kbTab).Then(note).Key(kbTab).Then(note);
  term.Key(kbTab).Then(note).Key(kbTab).Then(note).Key(kbShiftTab).Then(note).Key(kbEsc);
  app.ExecView(*form.dialog);
  const std::vector<View*> expected{form.name,   form.boxes, form.radio, form.ok,
                                    form.cancel, form.name,  form.cancel};
  EXPECT_EQ(seen, expected);
}

TEST_F(DialogFixture, LabelFocusesItsControlAndLightsUp) {
  // Focus starts on OK instead of the name, so that the label is first seen in its passive colour.
  form.ok->Select();
  // The cell follows from the layout: column 7 is the dialog's 5 plus the label's 1 plus a leading
  // blank, so N is at 7 and 'a' at 8. Row 5 is 2 plus 2 plus the menu bar's row above the desktop.
  term.Then([&] {
        // The label shows the passive colour (dialog 7 -> entry 38).
        EXPECT_EQ(term.AttrAt(8, 5), 38);
      })
      .Key(kbAltN)
      .Then([&] {
        EXPECT_TRUE(form.name->GetState(sfFocused));
        EXPECT_EQ(term.AttrAt(8, 5), 39);  // selected
        EXPECT_EQ(term.AttrAt(7, 5), 40);  // its shortcut N
      })
      .Key(kbEsc);
  app.ExecView(*form.dialog);
}

TEST_F(DialogFixture, DrawsControlsInTheDialogEntries) {
  // A centred dialog no longer sits at the position given in its bounds, so the checks below start
  // from its global origin.
  form.dialog->SetOptions(form.dialog->options() | ofCentered);
  // Value 2 is binary 10, the second box, while radio value 1 is the second item; both are drawn
  // on row 3, one below the controls' top row 2.
  form.boxes->SetValue(2);
  form.radio->SetValue(1);
  term.Then([&] {
        const Point o = form.dialog->MakeGlobal(Point{0, 0});
        EXPECT_TRUE(testing::ShowsText(term, o.x + 31, o.y + 3, " [X] ")) << term.Dump();
        EXPECT_TRUE(testing::ShowsText(term, o.x + 40, o.y + 3, " (•) Second")) << term.Dump();
        // Default button: face in entry 42 with its shortcut in 45, the
        // shadow in 46.
        EXPECT_TRUE(testing::ShowsText(term, o.x + 12, o.y + 8, "   OK    ▄"));
        // One letter stands for one cell: the fourth, 'b', is the O of OK, and the tenth, 'c', is
        // the shadow at the right edge of the ten-cell button.
        EXPECT_TRUE(testing::AttrsAre(term, o.x + 12, o.y + 8, "aaabaaaaac",
                                      {{'a', 42}, {'b', 45}, {'c', 46}}));
        EXPECT_TRUE(testing::ShowsText(term, o.x + 12, o.y + 9, " ▀▀▀▀▀▀▀▀▀"));
        // The focused input line is entry 50, empty.
        EXPECT_EQ(term.AttrAt(o.x + 12, o.y + 2), 50);
        EXPECT_TRUE(term.cursor_visible());
        EXPECT_EQ(term.cursor(), (Point{o.x + 12, o.y + 2}));
      })
      .Key(kbEsc);
  app.ExecView(*form.dialog);
}

TEST_F(DialogFixture, DisabledCommandDisablesItsButton) {
  // Neither Alt+O nor Enter may end the dialog now. If one of them still pressed OK, the result
  // would be cmOK and the callback would not be reached before the dialog closed.
  app.DisableCommand(cmOK);
  term.Key(kbAltO)
      .Key(kbEnter)
      .Then([&] {
        EXPECT_TRUE(form.ok->GetState(sfDisabled));
        const Point o = form.ok->MakeGlobal(Point{0, 0});
        EXPECT_EQ(term.AttrAt(o.x + 1, o.y), 44);
      })
      .Key(kbEsc);
  EXPECT_EQ(app.ExecView(*form.dialog), cmCancel);
}

TEST(StaticTextLayout, WrapsBreaksAndCentres) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::vector<std::pair<std::string, bool>> lines;
  };
  // At width 8, "one two" takes seven cells and the blank at the break is dropped. CR followed by
  // LF counts as one break, so that case gives three lines, not four. The \x03 mark is not part of
  // the resulting text.
  const Case cases[] = {
      {"plain", "Hello", 10, {{"Hello", false}}},
      {"wrap at blank", "one two three", 8, {{"one two", false}, {"three", false}}},
      {"hard cut", "abcdefghij", 4, {{"abcd", false}, {"efgh", false}, {"ij", false}}},
      {"CR breaks", "a\rb\r\nc", 5, {{"a", false}, {"b", false}, {"c", false}}},
      {"centred",
       "\x03"
       "One\r\x03Two",
       9,
       {{"One", true}, {"Two", true}}},
      {"centring sticks", "\x03One\rTwo", 9, {{"One", true}, {"Two", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& l : StaticText::Layout(c.text, c.width)) got.emplace_back(l.text, l.centred);
    EXPECT_EQ(got, c.lines);
  }
}

struct InputCase {
  const char* name;
  std::string start;
  int max_len;
  std::vector<Event> keys;
  std::string text;
  int cursor;
};

TEST(InputLineEditing, KeysEditTheText) {
  const Event shift_left = Event::Key(kbLeft, kShiftDown);
  // The cast to uint8_t keeps characters above 0x7F from becoming negative key codes where char is
  // signed.
  auto ch = [](char c) { return Event::Key(KeyCodeOfChar(static_cast<uint8_t>(c))); };
  // In the shift-select case, End puts the cursor at 4, two shifted Lefts select "cd", and 'x'
  // replaces them: "abx" with the cursor at 3. With a maximum of 3 the fourth letter is refused.
  // After Ins, 'x' and 'y' overwrite 'a' and 'b' and leave 'c'.
  const InputCase cases[] = {
      {"typing replaces the selection", "old", 10, {ch('n'), ch('e')}, "ne", 2},
      {"End then type appends", "old", 10, {Event::Key(kbEnd), ch('!')}, "old!", 4},
      {"Home and Del", "abc", 10, {Event::Key(kbHome), Event::Key(kbDel)}, "bc", 0},
      {"Backspace", "abc", 10, {Event::Key(kbEnd), Event::Key(kbBack)}, "ab", 2},
      {"Backspace on selection", "abc", 10, {Event::Key(kbBack)}, "", 0},
      {"Left and insert", "ac", 10, {Event::Key(kbEnd), Event::Key(kbLeft), ch('b')}, "abc", 2},
      {"shift-select then type",
       "abcd",
       10,
       {Event::Key(kbEnd), shift_left, shift_left, ch('x')},
       "abx",
       3},
      {"maximum length", "", 3, {ch('a'), ch('b'), ch('c'), ch('d')}, "abc", 3},
      {"overwrite after Ins",
       "abc",
       10,
       {Event::Key(kbHome), Event::Key(kbIns), ch('x'), ch('y')},
       "xyc",
       2},
      {"Ctrl-Y clears", "abc", 10, {Event::Key(kbCtrlY)}, "", 0},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    os::FakeClock clock;
    HeadlessTerminal term;
    RecordingProgram app{term, clock};
    Dialog d(Rect(0, 0, 30, 5), "");
    auto* in = d.Insert(std::make_unique<InputLine>(Rect(1, 1, 20, 2), c.max_len));
    in->SetText(c.start);
    app.desktop()->Insert(std::make_unique<View>(Rect(0, 0, 1, 1)));
    // The dialog lives in this stack frame, so the desktop must not own it.
    app.desktop()->InsertBorrowed(d);
    // Gaining the focus selects the text; the cases that replace or erase a selection with their
    // first key depend on it.
    d.Select();
    // Events are copied because handling one can change it, and the table is const. They go
    // straight to the dialog, with no event loop in between.
    for (Event e : c.keys) d.HandleEvent(e);
    EXPECT_EQ(in->text(), c.text);
    EXPECT_EQ(in->cursor_pos(), c.cursor);
  }
}

TEST_F(DialogFixture, LongInputScrollsAndShowsArrows) {
  Dialog d(Rect(0, 0, 20, 5), "");
  // The line is ten cells wide: one at each end for the arrows and eight for text.
  auto* in = d.Insert(std::make_unique<InputLine>(Rect(1, 1, 11, 2), 40));
  in->SetText("abcdefghijklmnop");
  // The text has 16 characters, so End scrolls by 8: 'i' to 'p' fill the eight cells and the
  // cursor lands at 1 + 16 - 8 = 9. Home scrolls back to 'a', and the right arrow appears instead.
  term.Key(kbEnd)
      .Then([&] {
        const Point o = in->MakeGlobal(Point{0, 0});
        // Eight cells of text; the view scrolled so that the cursor after
        // the last character is visible, in the cell of the right arrow.
        EXPECT_TRUE(testing::ShowsText(term, o.x, o.y, "◄ijklmnop ")) << term.Dump();
        EXPECT_EQ(term.AttrAt(o.x, o.y), 52);
        EXPECT_EQ(term.cursor(), (Point{o.x + 9, o.y}));
      })
      .Key(kbHome)
      .Then([&] {
        const Point o = in->MakeGlobal(Point{0, 0});
        EXPECT_TRUE(testing::ShowsText(term, o.x, o.y, " abcdefgh►")) << term.Dump();
      })
      .Key(kbEsc);
  app.ExecView(d);
}

}  // namespace
}  // namespace tv
