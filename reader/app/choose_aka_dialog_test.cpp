/*
 * Runs the dialog on a headless terminal with keys queued beforehand, then checks the screen and
 * CurrentAka. The fixture fills slots 1, 2 and 4 and leaves the others empty, so that both a
 * filled and an empty choice can be reached from the starting address, number 2.
 */
#include "reader/app/choose_aka_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace reader {
namespace {

using tv::testing::HeadlessTerminal;
using tv::testing::RecordingProgram;

// The 36 x 16 box centred on the desktop: its corner at screen (22, 4).
constexpr int kLeft = 22;
// (23 - 16) / 2 = 3 on the 23-row desktop, plus 1 for the menu bar.
constexpr int kTop = 4;

struct ChooseAkaFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, tv::testing::IndexPalette()};
  ReaderState state;

  void SetUp() override {
    state.Config.Akas[0] = std::string_view("2:280/1.3");
    state.Config.Akas[1] = std::string_view("2:280/1.30");
    state.Config.Akas[3] = std::string_view("21:1/100.7");
    state.CurrentAka = 2;
  }
};

TEST_F(ChooseAkaFixture, ShowsTheAddressesBesideTheRadioButtons) {
  term.Then([&] {
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 12, kTop, " Choose AKA "));
        // Input line i at the box's (2, 2 + i); its text starts one column in.
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 3, kTop + 2, "2:280/1.3 "));
        // The blank at the end is part of the check: without it "2:280/1.3" would also match the
        // start of "2:280/1.30".
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 3, kTop + 3, "2:280/1.30 "));
        // Slot 3 is empty, so the next address to look for is two rows further down.
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 3, kTop + 5, "21:1/100.7 "));
        // The radio buttons at column 29, the second one on.
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 29, kTop + 2, " ( ) "));
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 29, kTop + 3, " (•) "));
        // The tenth and last button, on row 2 + 9.
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 29, kTop + 11, " ( ) "));
        const auto ok = tv::testing::FindText(term, "Ok");
        ASSERT_TRUE(ok.has_value());
        EXPECT_EQ(ok->y, kTop + 13);
      })
      .Key(tv::kbEsc);
  RunChooseAkaDialog(app, state);
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(ChooseAkaFixture, TheChosenAddressBecomesCurrent) {
  struct Case {
    const char* name;
    std::vector<tv::KeyCode> keys;
    uint8_t expected;
  };
  // Each case starts on button 1, counted from 0. One Down reaches the empty slot 3, two reach
  // slot 4. One Up reaches slot 1, and a second wraps round to slot 10, which is empty and so
  // gives address 1.
  const Case cases[] = {
      {"Esc leaves it", {tv::kbEsc}, 2},
      {"Ok without a move keeps it", {tv::kbAltO}, 2},
      {"the first", {tv::kbUp, tv::kbAltO}, 1},
      {"the fourth", {tv::kbDown, tv::kbDown, tv::kbAltO}, 4},
      {"an empty slot gives address 1", {tv::kbDown, tv::kbAltO}, 1},
      {"the empty last slot too", {tv::kbUp, tv::kbUp, tv::kbAltO}, 1},
      {"a move then Esc leaves it", {tv::kbDown, tv::kbDown, tv::kbEsc}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have changed it, and the key counts above hold only from address 2.
    state.CurrentAka = 2;
    for (tv::KeyCode k : c.keys) term.Key(k);
    RunChooseAkaDialog(app, state);
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_EQ(state.CurrentAka, c.expected);
  }
}

TEST_F(ChooseAkaFixture, TheAddressesCannotBeEdited) {
  // Tab goes from the radio buttons to the button and back, never into an
  // address; typed letters change nothing.
  term.Key(tv::kbTab).Key(tv::kbTab).Type("9").Key(tv::kbTab).Type("9");
  // Checked with the dialog still open, after the letters were typed into the radio buttons and
  // the button.
  term.Then([&] { EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 3, kTop + 2, "2:280/1.3 ")); })
      .Key(tv::kbEsc);
  RunChooseAkaDialog(app, state);
  EXPECT_EQ(state.Config.Akas[0], "2:280/1.3");
  EXPECT_EQ(state.CurrentAka, 2);
}

}  // namespace
}  // namespace reader
