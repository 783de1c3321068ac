#include "platform/tv/color_dialog.h"

#include <gtest/gtest.h>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::RecordingProgram;

// The 61 x 19 dialog centred on the desktop: its corner at screen (9, 3).
constexpr int kLeft = 9;
constexpr int kTop = 3;
// Where the parts stand on the screen.
constexpr int kForegroundX = kLeft + 45;
constexpr int kForegroundY = kTop + 3;
constexpr int kBackgroundY = kTop + 9;
constexpr int kSampleX = kLeft + 45;
constexpr int kSampleY = kTop + 12;

std::vector<ColorGroupDef> Groups() {
  return {
      {"Desktop", {{"Color", 1}}},
      {"Lists", {{"Normal", 10}, {"\xC4\xC4\xC4\xC4", 0}, {"Current", 11}}},
      {"Empty", {}},
  };
}

AppPalette StartPalette() {
  AppPalette p{};
  for (int i = 0; i < kAppPaletteSize; ++i) p[i] = static_cast<uint8_t>(0x70 + (i % 16));
  p[0] = 0x71;
  p[9] = 0x1E;
  p[10] = 0x6F;
  return p;
}

struct ColorDialogFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, testing::IndexPalette()};
  ColorDialog dialog{StartPalette(), Groups()};

  // Where the mark of colour `c` of a selector shows: the middle of its cell.
  static Point Mark(int y, int c) {
    return {kForegroundX + (c % ColorSelector::kColumns) * ColorSelector::kCellWidth + 1,
            y + c / ColorSelector::kColumns};
  }
};

TEST_F(ColorDialogFixture, ShowsGroupsItemsSelectorsAndTheSample) {
  term.Then([&] {
        const auto title = testing::FindText(term, " Colors ");
        ASSERT_TRUE(title.has_value());
        EXPECT_EQ(title->y, kTop);
        for (const char* name : {"Desktop", "Lists", "Empty"}) {
          EXPECT_TRUE(testing::FindText(term, name).has_value()) << name;
        }
        const auto item = testing::FindText(term, "Color ");
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->y, kTop + 3);
        EXPECT_GE(item->x, kLeft + 21);
        // The group list has the focus (list focused, entry 58).
        const auto desktop = testing::FindText(term, "Desktop");
        EXPECT_EQ(term.AttrAt(desktop->x, desktop->y), 58);
        // Entry 1 is 71h: the foreground mark on colour 1, the background
        // mark on colour 7, the sample in 71h.
        EXPECT_EQ(term.CellAt(Mark(kForegroundY, 1).x, Mark(kForegroundY, 1).y),
                  (Cell{0x08, 0x01}));
        EXPECT_EQ(term.CellAt(Mark(kBackgroundY, 7).x, Mark(kBackgroundY, 7).y),
                  (Cell{0x08, 0x07}));
        EXPECT_EQ(term.CellAt(kForegroundX, kForegroundY), (Cell{0xDB, 0x00}));
        EXPECT_EQ(term.CellAt(kForegroundX + 3, kForegroundY + 3), (Cell{0xDB, 0x0D}));
        EXPECT_TRUE(testing::ShowsText(term, kSampleX, kSampleY, "Text Text Text"));
        EXPECT_EQ(term.AttrAt(kSampleX, kSampleY), 0x71);
      })
      .Key(kbEsc);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
}

TEST_F(ColorDialogFixture, KeysChangeTheChosenEntryOnly) {
  // Group "Lists", item "Normal" (entry 10, 1Eh); foreground one to the
  // right (Fh), background one row down (1 + 4 = 5).
  term.Key(kbDown)
      .Then([&] { EXPECT_TRUE(testing::FindText(term, "Current").has_value()); })
      .Keys({kbTab, kbTab, kbRight, kbTab, kbDown})
      .Then([&] { EXPECT_EQ(term.AttrAt(kSampleX, kSampleY), 0x5F); })
      .Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmOK);
  AppPalette expected = StartPalette();
  expected[9] = 0x5F;
  EXPECT_EQ(dialog.palette(), expected);
}

TEST_F(ColorDialogFixture, ASeparatorChangesNothing) {
  term.Keys({kbDown, kbTab, kbDown})
      .Then([&] {
        EXPECT_EQ(dialog.entry(), 0);
        // No sample while no entry is chosen.
        EXPECT_EQ(term.Bytes(kSampleX, kSampleY, 14), std::string(14, ' '));
      })
      .Keys({kbTab, kbRight, kbRight, kbTab, kbDown, kbUp, kbUp})
      .Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmOK);
  EXPECT_EQ(dialog.palette(), StartPalette());
}

TEST_F(ColorDialogFixture, AnEmptyGroupChangesNothing) {
  term.Keys({kbDown, kbDown, kbTab, kbTab, kbRight, kbTab, kbDown}).Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmOK);
  EXPECT_EQ(dialog.group(), 2);
  EXPECT_EQ(dialog.palette(), StartPalette());
}

TEST_F(ColorDialogFixture, AClickOnACellChoosesItsColour) {
  // Group "Lists", item "Current" (entry 11, 6Fh); foreground colour 10,
  // background colour 2, both by mouse.
  term.Keys({kbDown, kbTab, kbEnd});
  const Point fg = Mark(kForegroundY, 10);
  const Point bg = Mark(kBackgroundY, 2);
  term.Click(fg.x, fg.y).Click(bg.x, bg.y).Then([&] {
    EXPECT_EQ(term.CellAt(fg.x, fg.y).ch, 0x08);
    EXPECT_EQ(term.CellAt(bg.x, bg.y).ch, 0x08);
  });
  term.Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmOK);
  EXPECT_EQ(dialog.palette()[10], 0x2A);
}

TEST_F(ColorDialogFixture, EachGroupRemembersItsItem) {
  term.Keys({kbDown, kbTab, kbEnd, kbShiftTab, kbUp, kbDown})
      .Then([&] {
        EXPECT_EQ(dialog.group(), 1);
        EXPECT_EQ(dialog.item(), 2);
        EXPECT_EQ(dialog.entry(), 11);
      })
      .Key(kbEsc);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
}

TEST_F(ColorDialogFixture, ArrowsWrapRoundTheSelector) {
  // Entry 1 (71h): Left from foreground 1 twice gives 15; Up from
  // background 7 gives 3.
  term.Keys({kbTab, kbTab, kbLeft, kbLeft, kbTab, kbUp}).Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmOK);
  EXPECT_EQ(dialog.palette()[0], 0x3F);
}

}  // namespace
}  // namespace tv
