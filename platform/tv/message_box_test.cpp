/*
 * Checks message boxes in two ways. The layout tests build a dialog without a program and look at
 * the bounds of its views. The others use the fixture: keys and screen checks are queued first,
 * because `MessageBox` does not return until the box is closed, and it plays the script while it
 * waits. A script must therefore end with something that closes the box.
 */
#include "platform/tv/message_box.h"

#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/static_text.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::RecordingProgram;

struct BoxFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock};
  // The box is centred on the 80 x 23 desktop: columns 20..59, screen rows
  // 8..16.
  static constexpr int kLeft = 20;
  // The desktop starts on screen row 1, and (23 - 9) / 2 = 7 rows stay free above the box.
  static constexpr int kTop = 1 + 7;
};

// Each box has just an OK button, yet Esc must return cmCancel.
TEST_F(BoxFixture, KindsGiveTheTitles) {
  struct Case {
    uint16_t kind;
    std::string title;
  };
  const Case cases[] = {{mfError, "Error"},
                        {mfWarning, "Warning"},
                        {mfInformation, "Information"},
                        {mfConfirmation, "Confirm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The callback holds `c` by reference, which works because it runs inside the `MessageBox`
    // call of the same pass through the loop.
    term.Then([&] {
          // The 40-column box with the title centred in its top line.
          EXPECT_TRUE(testing::ShowsText(term, kLeft, kTop, "╔═[■]═"));
          EXPECT_TRUE(testing::ShowsText(term, kLeft + 39, kTop, "╗"));
          // The title is drawn with a blank on each side, hence the 2: "Error" gives (40 - 5 - 2)
          // / 2 = 16.
          const int x = kLeft + (40 - static_cast<int>(c.title.size()) - 2) / 2;
          EXPECT_TRUE(testing::ShowsText(term, x, kTop, " " + c.title + " "));
          EXPECT_TRUE(testing::ShowsText(term, kLeft, kTop + 8, "╚"));
        })
        .Key(kbEsc);
    EXPECT_EQ(MessageBox(app, "text", c.kind | mfOKButton), cmCancel);
  }
}

// Expected columns come from 10 per button and 2 per gap: three buttons fill 34 columns and start
// at 3, one starts at 15.
TEST(MessageBoxLayout, ButtonsAreTenWideAndCentredOnRowSix) {
  struct Case {
    const char* name;
    uint16_t buttons;
    std::vector<std::pair<std::string, int>> expected;  // title, left column
  };
  const Case cases[] = {
      {"OK", mfOKButton, {{"O~K~", 15}}},
      {"Yes/No", mfYesButton | mfNoButton, {{"~Y~es", 9}, {"~N~o", 21}}},
      {"Yes/No/Cancel", mfYesNoCancel, {{"~Y~es", 3}, {"~N~o", 15}, {"Cancel", 27}}},
      {"OK/Cancel", mfOKCancel, {{"O~K~", 9}, {"Cancel", 21}}},
      {"none", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto box = MakeMessageBox("x", mfWarning | c.buttons);
    EXPECT_EQ(box->size(), (Point{40, 9}));
    std::vector<std::pair<std::string, int>> got;
    bool first = true;
    // The dialog also holds the text view, so the cast picks out the buttons. They are compared in
    // the order `views()` gives them, which has to match left to right.
    for (View* v : box->views()) {
      auto* b = dynamic_cast<Button*>(v);
      if (b == nullptr) continue;
      EXPECT_EQ(b->GetBounds(), Rect(b->origin().x, 6, b->origin().x + 10, 8));
      // Just the leftmost button may be the default, whichever command it carries.
      EXPECT_EQ(b->is_default(), first);
      first = false;
      got.emplace_back(b->title(), b->origin().x);
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(MessageBoxLayout, ATextOfMoreThanFourLinesMakesTheBoxTaller) {
  // Five lines in the 34 columns: every line is shown, the buttons stay
  // below the text.
  const std::string text =
      "\x03This is the netmail-area with a lot of private or important messages. Press OK if "
      "you want to purge all the messages you've read?";
  // The rest of the test means nothing unless this text really wraps to five lines, so it stops
  // here if the layout changes.
  ASSERT_EQ(StaticText::Layout(text, 34).size(), 5u);
  auto box = MakeMessageBox(text, mfConfirmation | mfOKCancel);
  // One line over four adds one row: the text area now ends at row 7 and the buttons move down
  // from 6 to 7.
  EXPECT_EQ(box->size(), (Point{40, 10}));
  for (View* v : box->views()) {
    if (dynamic_cast<StaticText*>(v) != nullptr) {
      EXPECT_EQ(v->GetBounds(), Rect(3, 2, 37, 7));
    }
    if (dynamic_cast<Button*>(v) != nullptr) {
      EXPECT_EQ(v->origin().y, 7);
    }
  }
  // Four lines keep the standard box.
  EXPECT_EQ(MakeMessageBox("a\rb\rc\rd", mfOKButton)->size(), (Point{40, 9}));
}

// A button's 10 columns include its shadow: 9 of face and one of shadow at the right, with the
// lower row shifted one column in. Yes starts at 9 and No at 21, as in the layout test.
TEST_F(BoxFixture, ButtonsAreDrawnOnRowSix) {
  term.Then([&] {
        EXPECT_TRUE(testing::ShowsText(term, kLeft + 9, kTop + 6, "   Yes   ▄  "));
        EXPECT_TRUE(testing::ShowsText(term, kLeft + 21, kTop + 6, "   No    ▄"));
        EXPECT_TRUE(testing::ShowsText(term, kLeft + 9, kTop + 7, " ▀▀▀▀▀▀▀▀▀"));
      })
      .Key(kbEsc);
  (void)MessageBox(app, "?", mfConfirmation | mfYesButton | mfNoButton);
}

TEST_F(BoxFixture, ButtonsReturnTheirCommands) {
  // Yes and No answer to their keys just while their commands are enabled, so without this the
  // cases expecting cmYes or cmNo would fail.
  app.EnableCommands({cmYes, cmNo});
  struct Case {
    const char* name;
    uint16_t buttons;
    std::vector<KeyCode> keys;
    uint16_t result;
  };
  // The first button starts with the focus, so two Tabs go from Yes over No to Cancel. The hot key
  // of OK is its second letter.
  const Case cases[] = {
      {"Enter presses the first button", mfYesNoCancel, {kbEnter}, cmYes},
      {"letter N", mfYesNoCancel, {KeyCodeOfChar('n')}, cmNo},
      {"Alt-Y", mfYesNoCancel, {kbAltY}, cmYes},
      {"Tab to Cancel and Enter", mfYesNoCancel, {kbTab, kbTab, kbEnter}, cmCancel},
      {"K for OK", mfOKCancel, {KeyCodeOfChar('k')}, cmOK},
      {"Esc", mfOKButton, {kbEsc}, cmCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must use up its own keys; one left over would go to the box of the next case.
    for (KeyCode k : c.keys) term.Key(k);
    EXPECT_EQ(MessageBox(app, "?", mfConfirmation | c.buttons), c.result);
  }
}

// Yes is the default button, but with its command disabled neither Enter nor its letter closes the
// box. The result shows that Esc did.
TEST_F(BoxFixture, YesAndNoAreDeadUntilEnabled) {
  app.SetCommands({cmOK, cmCancel});
  term.Key(kbEnter).Key(KeyCodeOfChar('y')).Key(kbEsc);
  EXPECT_EQ(MessageBox(app, "Scan?", mfConfirmation | mfYesButton | mfNoButton), cmCancel);
}

// The first line has 32 characters, so one blank goes on each side of the 34 columns. The second
// has 25 and leaves 9 blanks: 4 before it and 5 after. Each line carries its own mark; the text
// without one starts at the left edge.
TEST_F(BoxFixture, CentringMarkCentresEachLine) {
  term.Then([&] {
        // The text area is columns 3..36 of the box (34 wide).
        EXPECT_TRUE(
            testing::ShowsText(term, kLeft + 3, kTop + 2, " One or more messages are posted. "))
            << term.Dump();
        EXPECT_TRUE(
            testing::ShowsText(term, kLeft + 3, kTop + 3, "    Scan the messagebase now?     "));
      })
      .Key(kbEsc);
  (void)MessageBox(app, "\x03One or more messages are posted.\r\x03Scan the messagebase now?",
                   mfConfirmation);
  term.Then([&] { EXPECT_TRUE(testing::ShowsText(term, kLeft + 3, kTop + 2, "left")); }).Key(kbEsc);
  (void)MessageBox(app, "left", mfError | mfOKButton);
}

TEST_F(BoxFixture, BoxWithoutButtonsWaitsForEsc) {
  // Enter and letters do nothing; only Esc closes it.
  term.Key(kbEnter).Key(KeyCodeOfChar('y')).Idle(3).Key(kbEsc);
  EXPECT_EQ(MessageBox(app, "\x03Invalid zone-address (in \"x\")", mfConfirmation), cmCancel);
  // The script was played to its end and the input is still open, so it was Esc that closed the
  // box and not a lost terminal.
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_FALSE(term.InputEnded());
  // With the input gone, it ends as cancelled.
  term.ExpectEndOfInput();
  // No key is queued here: the end of the input alone has to end the modal loop, or the call would
  // never return.
  EXPECT_EQ(MessageBox(app, "gone", mfConfirmation), cmCancel);
  EXPECT_TRUE(term.InputEnded());
}

// The box has one button, at columns 15..24, and it has the focus. The last check is one column
// right of the box and one row below its top, where the shadow begins.
TEST_F(BoxFixture, ColoursComeFromTheDialogEntries) {
  term.Then([&] {
        EXPECT_EQ(term.AttrAt(kLeft, kTop), 0x7F);           // 33 frame active
        EXPECT_EQ(term.AttrAt(kLeft + 3, kTop + 2), 0x70);   // 37 static text
        EXPECT_EQ(term.AttrAt(kLeft + 16, kTop + 6), 0x2F);  // 43 focused button
        EXPECT_EQ(term.AttrAt(kLeft + 40, kTop + 1), kShadowAttr);
      })
      .Key(kbEsc);
  (void)MessageBox(app, "colours", mfInformation | mfOKButton);
}

}  // namespace
}  // namespace tv
