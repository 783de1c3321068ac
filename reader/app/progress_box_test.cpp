/*
 * Checks the progress box on a headless 80 by 25 terminal: its measures, its refusal of a zero
 * maximum and the filling of the bar. The tests go through ProgressBoxes as callers would, then
 * read the window's fields or the characters on the screen.
 */
#include "reader/app/progress_box.h"

#include <gtest/gtest.h>

#include "platform/os/clock.h"
#include "platform/tv/desktop.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace reader {
namespace {

using tv::testing::HeadlessTerminal;
using tv::testing::RecordingProgram;
using tv::testing::ShowsText;

// Members are built top to bottom, as the later ones need the earlier, and destroyed in reverse:
// boxes goes first and can still take its window off the program's desktop.
struct ProgressFixture {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram program{term, clock};
  ProgressBoxes boxes{program};
};

TEST(ProgressBox, SizeStepAndBarFollowTheTextAndMaximum) {
  struct Case {
    const char* text;
    uint16_t maximum;
    int width;
    std::size_t bar;
    uint16_t step;
  };
  // The width is the text's length plus 13 and the bar is 6 shorter; the step is the maximum
  // divided by the bar's length, rounded down. For the first row that is 20 + 13 = 33, then 27,
  // then 99 / 27 = 3.
  const Case cases[] = {
      {"Updating messagebase", 99, 33, 27, 3},
      {"Reading echoarea", 10, 29, 23, 0},  // a maximum below the bar's length: every step draws
      {"x", 1000, 14, 8, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ProgressFixture f;
    f.boxes.ShowProgress(c.text, c.maximum);
    ProgressWindow* w = f.boxes.window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size().x, c.width);
    EXPECT_EQ(w->size().y, 6);
    EXPECT_EQ(w->title(), "Please wait");
    EXPECT_EQ(w->bar().size(), c.bar);
    EXPECT_EQ(w->step(), c.step);
    // Centred on the desktop.
    EXPECT_EQ(w->origin().x, (80 - c.width) / 2);
    f.boxes.CloseProgress();
    EXPECT_EQ(f.boxes.window(), nullptr);
  }
}

TEST(ProgressBox, MaximumZeroShowsNothing) {
  ProgressFixture f;
  f.boxes.ShowProgress("Updating messagebase", 0);
  EXPECT_EQ(f.boxes.window(), nullptr);
  f.boxes.StepProgress(0);
  f.boxes.CloseProgress();
  EXPECT_EQ(f.boxes.window(), nullptr);
}

TEST(ProgressBox, BarFillsAsThePassAdvances) {
  ProgressFixture f;
  f.boxes.ShowProgress("Updating messagebase", 27 * 4);
  ProgressWindow* w = f.boxes.window();
  const tv::Point at = w->MakeGlobal({0, 0});
  // Screen row of the bar: window row 4 (frame, then interior rows 0..3).
  const int bar_y = at.y + 4;
  const int bar_x = at.x + 3;
  EXPECT_TRUE(ShowsText(f.term, at.x + (33 - 20) / 2, at.y + 2, "Updating messagebase"));
  EXPECT_TRUE(ShowsText(f.term, bar_x, bar_y, "█░░░"));
  f.boxes.StepProgress(2);  // same cell count (step 4): not redrawn
  EXPECT_EQ(w->position(), 0);
  // 27 * 8 / 108 gives 2, and cells 0 to 2 are filled.
  f.boxes.StepProgress(8);
  EXPECT_TRUE(ShowsText(f.term, bar_x, bar_y, "███░"));
  f.boxes.StepProgress(27 * 4);
  std::string full;
  for (int i = 0; i < 27; ++i) full += "█";
  EXPECT_EQ(f.term.Text(bar_x, bar_y, 27), full);
  f.boxes.CloseProgress();
}

}  // namespace
}  // namespace reader
