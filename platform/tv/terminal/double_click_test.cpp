/*
 * Feeds the detector scripted presses with given times, so no real clock is needed, and checks the
 * flag after each step.
 */
#include "platform/tv/terminal/double_click.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

InputEvent Press(int x, int y, uint8_t buttons = 1) {
  InputEvent e;
  e.kind = InputKind::kMouseDown;
  e.position = Point{x, y};
  e.buttons = buttons;
  return e;
}

TEST(DoubleClickDetector, SecondQuickPressOnTheSameCell) {
  struct Step {
    InputEvent event;
    uint64_t at_ms;
    bool double_click;
  };
  // A release comes between the presses of a real pair and must not break it.
  InputEvent release;
  release.kind = InputKind::kMouseUp;
  release.position = Point{5, 5};
  // The limit is inclusive: 440 ms still pairs, 441 does not. In "slow then quick" the press at
  // 900 is too late for the one at 0 but takes its place, so the press at 1000 pairs with it.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"quick pair",
       {{Press(5, 5), 1000, false}, {release, 1100, false}, {Press(5, 5), 1200, true}}},
      {"at the limit", {{Press(5, 5), 0, false}, {Press(5, 5), 440, true}}},
      {"too slow", {{Press(5, 5), 0, false}, {Press(5, 5), 441, false}}},
      {"another cell", {{Press(5, 5), 0, false}, {Press(6, 5), 100, false}}},
      {"another button", {{Press(5, 5, 1), 0, false}, {Press(5, 5, 2), 100, false}}},
      {"third press starts a new pair",
       {{Press(1, 1), 0, false},
        {Press(1, 1), 100, true},
        {Press(1, 1), 200, false},
        {Press(1, 1), 300, true}}},
      {"slow then quick",
       {{Press(2, 2), 0, false}, {Press(2, 2), 900, false}, {Press(2, 2), 1000, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each case, so that no press carries over.
    DoubleClickDetector d;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      // A copy, since Mark writes to the event and the cases are const.
      InputEvent e = c.steps[i].event;
      d.Mark(e, c.steps[i].at_ms);
      EXPECT_EQ(e.double_click, c.steps[i].double_click);
    }
  }
}

}  // namespace
}  // namespace tv
