/*
 * Runs BoxReporter on a headless 80 x 25 terminal and checks what the user would see and what the
 * caller gets back. A case first queues its script, a check and then the key that closes the box,
 * and only then opens the box. That order is needed because the call does not return until the box
 * is closed, so the check has to run from inside it.
 */
#include "reader/app/box_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace reader {
namespace {

using tv::testing::HeadlessTerminal;
using tv::testing::RecordingProgram;

// The 40 x 9 box centred on the desktop: its corner at screen (20, 8); the
// text stands in its columns 3..36 from row 2.
constexpr int kLeft = 20;
// The desktop is the 23 rows between the menu bar and the status line: (23 - 9) / 2 = 7, plus 1
// for the menu bar, gives 8. Across, (80 - 40) / 2 gives 20.
constexpr int kTop = 8;
constexpr int kTextX = kLeft + 3;
constexpr int kTextY = kTop + 2;
// Columns 3 to 36, both included.
constexpr int kTextWidth = 34;

// The order of the members matters: each one is built from those declared above it, the terminal
// from the clock, the program from both and the reporter from the program.
struct BoxFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, tv::testing::IndexPalette()};
  BoxReporter reporter{app};
};

TEST_F(BoxFixture, KindsGiveTitlesAndButtonSetsGiveButtons) {
  struct Case {
    BoxKind kind;
    BoxButtons buttons;
    const char* title;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
    tv::KeyCode key;
    uint16_t result;
  };
  // Enter takes the default button, which is Yes or OK here. Esc gives cmCancel even where the box
  // has no Cancel button, as the warning with a lone OK shows.
  const Case cases[] = {
      {BoxKind::kError, BoxButtons::kOk, " Error ", {"OK"}, {"Yes", "Cancel"}, tv::kbEnter,
       tv::cmOK},
      {BoxKind::kWarning, BoxButtons::kOk, " Warning ", {"OK"}, {"Yes"}, tv::kbEsc, tv::cmCancel},
      {BoxKind::kInformation, BoxButtons::kOk, " Information ", {"OK"}, {"No"}, tv::kbEnter,
       tv::cmOK},
      {BoxKind::kConfirmation, BoxButtons::kYesNo, " Confirm ", {"Yes", "No"}, {"OK", "Cancel"},
       tv::kbAltN, tv::cmNo},
      {BoxKind::kConfirmation, BoxButtons::kYesNo, " Confirm ", {"Yes", "No"}, {}, tv::kbEnter,
       tv::cmYes},
      {BoxKind::kConfirmation, BoxButtons::kYesNoCancel, " Confirm ", {"Yes", "No", "Cancel"},
       {"OK"}, tv::kbEsc, tv::cmCancel},
      {BoxKind::kWarning, BoxButtons::kOkCancel, " Warning ", {"OK", "Cancel"}, {"Yes"},
       tv::kbEnter, tv::cmOK},
      // No buttons at all: only Esc closes it.
      {BoxKind::kConfirmation, BoxButtons::kNone, " Confirm ", {}, {"OK", "Yes", "No", "Cancel"},
       tv::kbEsc, tv::cmCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::to_string(static_cast<int>(c.buttons)));
    // The lambda holds references to the case and the terminal; both are still alive when it runs,
    // inside the Show call below.
    term.Then([&] {
          const auto title = tv::testing::FindText(term, c.title);
          ASSERT_TRUE(title.has_value()) << term.Dump();
          EXPECT_EQ(title->y, kTop);
          for (const char* b : c.shown) {
            const auto at = tv::testing::FindText(term, b);
            ASSERT_TRUE(at.has_value()) << b;
            // Row 14 of the screen; the box covers rows 8 to 16.
            EXPECT_EQ(at->y, kTop + 6) << b;
          }
          for (const char* b : c.absent) EXPECT_FALSE(tv::testing::FindText(term, b)) << b;
        })
        .Key(c.key);
    // The text holds none of the button labels, so it cannot be mistaken for a button by the
    // searches above.
    EXPECT_EQ(reporter.Show(c.kind, "Something to say", c.buttons), c.result);
    EXPECT_TRUE(term.ScriptDone());
  }
}

TEST_F(BoxFixture, TheCentringByteCentresAndCrStartsALine) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> rows;  // the text rows as shown
  };
  auto centred = [](std::string s) {
    std::string row(kTextWidth, ' ');
    // An odd space goes to the right: "messagebase" has 11 characters, (34 - 11) / 2 = 11, so 11
    // blanks stand before it and 12 after. The text must not be longer than 34, or the unsigned
    // subtraction wraps.
    row.replace((kTextWidth - s.size()) / 2, s.size(), s);
    return row;
  };
  auto left = [](std::string s) {
    s.resize(kTextWidth, ' ');
    return s;
  };
  const Case cases[] = {
      {"plain", "ZOLT.COL not found", {left("ZOLT.COL not found"), left("")}},
      {"centred", "\x03ZOLT.COL not found", {centred("ZOLT.COL not found"), left("")}},
      {"two lines, centred", "\x03Updating\rmessagebase",
       {centred("Updating"), centred("messagebase")}},
      {"two lines, plain", "First line\rSecond line", {left("First line"), left("Second line")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.Then([&] {
          for (std::size_t r = 0; r < c.rows.size(); ++r) {
            // The full width is compared, blanks included, so stray characters beside the text or
            // in an empty second row fail too.
            EXPECT_EQ(term.Bytes(kTextX, kTextY + static_cast<int>(r), kTextWidth), c.rows[r])
                << r << "\n"
                << term.Dump();
          }
        })
        .Key(tv::kbEnter);
    reporter.Error(c.text);
  }
}

}  // namespace
}  // namespace reader
