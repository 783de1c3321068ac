#include <gtest/gtest.h>

#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::RecordingProgram;

// Arrows move from the item the value names, whether the value came with a
// data record or was set directly; check boxes keep their cursor.
TEST(RadioButtons, ArrowsStartFromTheChosenItem) {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock};
  struct Case {
    const char* name;
    uint16_t value;
    KeyCode key;
    uint16_t radio;
    uint16_t boxes;
  };
  const Case cases[] = {
      {"down from the third", 2, kbDown, 3, 3},
      {"up from the second", 1, kbUp, 0, 3},
      {"down from the first", 0, kbDown, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog dialog(Rect(0, 0, 30, 10), "d");
    auto* radio = dialog.Insert(
        std::make_unique<RadioButtons>(Rect(2, 2, 8, 6), std::vector<std::string>(4)));
    auto* boxes = dialog.Insert(
        std::make_unique<CheckBoxes>(Rect(10, 2, 16, 6), std::vector<std::string>(4)));
    DataRecord data{c.value, uint16_t{2}};
    // The radio buttons move; then Space on the check boxes presses their
    // first item, where their cursor stays whatever the value.
    term.Key(c.key).Key(kbTab).Key(KeyCode{0x3920}).Key(kbEsc);
    EXPECT_EQ(app.ExecuteDialog(dialog, &data), cmCancel);
    EXPECT_EQ(radio->value(), c.radio);
    EXPECT_EQ(boxes->value(), c.boxes);
  }
}

}  // namespace
}  // namespace tv
