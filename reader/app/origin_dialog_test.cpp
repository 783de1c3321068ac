#include "reader/app/origin_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace reader {
namespace {

using tv::testing::HeadlessTerminal;
using tv::testing::RecordingProgram;

// The 60 x 16 box centred on the desktop: its corner at screen (10, 4).
constexpr int kLeft = 10;
constexpr int kTop = 4;

struct OriginFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, tv::testing::IndexPalette()};
  ReaderState state;
  const std::string long_origin = std::string(66, 'L') + "long";

  void SetUp() override {
    state.OriginLines[0] = "never shown";
    state.OriginLines[1] = "First point, Somewhere";
    state.OriginLines[2] = "Second origin";
    state.OriginLines[3] = long_origin;
    state.OriginLines[9] = "Ninth";
  }
};

TEST_F(OriginFixture, LinesLabelsButtonsAndRadioButtonsWhereTheyBelong) {
  term.Then([&] {
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 26, kTop, " Origin "));
        // Input line i at the box's (5, i + 1), its text one column in.
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 6, kTop + 2, "First point, Somewhere "));
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 6, kTop + 3, "Second origin "));
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 6, kTop + 10, "Ninth "));
        EXPECT_EQ(term.Bytes(kLeft + 6, kTop + 11, 46), std::string(46, ' '));
        // The labels: "1".."9" from column 2, "10" from column 1.
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 2, kTop + 2, " 1"));
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 2, kTop + 10, " 9"));
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 1, kTop + 11, " 10"));
        // Ten radio buttons from row 2 at column 53; the second is on.
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 53, kTop + 2, " ( ) "));
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 53, kTop + 3, " (•) "));
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 53, kTop + 11, " ( ) "));
        const auto ok = tv::testing::FindText(term, "OK");
        const auto cancel = tv::testing::FindText(term, "Cancel");
        ASSERT_TRUE(ok.has_value() && cancel.has_value());
        EXPECT_EQ(ok->y, kTop + 13);
        EXPECT_EQ(cancel->y, kTop + 13);
        // Each title within its button's columns (10..19 and 30..39).
        EXPECT_GE(ok->x, kLeft + 10);
        EXPECT_LT(ok->x + 2, kLeft + 20);
        EXPECT_GE(cancel->x, kLeft + 30);
        EXPECT_LT(cancel->x + 6, kLeft + 40);
        // OK is the default button (entry 42).
        EXPECT_EQ(term.AttrAt(ok->x, ok->y), 42);
      })
      .Key(tv::kbEsc);
  RunOriginDialog(app, state);
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(OriginFixture, OkStoresTheEditedLines) {
  // The first line has the focus with its text selected: typing replaces it.
  term.Type("My new origin").Key(tv::kbTab).Key(tv::kbTab).Type("Third, rewritten");
  term.Key(tv::kbEnter);
  RunOriginDialog(app, state);
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_EQ(state.OriginLines[1], "My new origin");
  EXPECT_EQ(state.OriginLines[2], "Second origin");
  EXPECT_EQ(state.OriginLines[3], "Third, rewritten");
  EXPECT_EQ(state.OriginLines[9], "Ninth");
  EXPECT_EQ(state.OriginLines[0], "never shown");
}

TEST_F(OriginFixture, OkWithoutChangesKeepsALongOriginWhole) {
  term.Key(tv::kbEnter);
  RunOriginDialog(app, state);
  EXPECT_EQ(state.OriginLines[3], long_origin);
}

TEST_F(OriginFixture, CancelAndEscStoreNothing) {
  const auto before = state.OriginLines;
  term.Type("Changed").Key(tv::kbEsc);
  RunOriginDialog(app, state);
  EXPECT_EQ(state.OriginLines, before);
  // Alt-C is not Cancel's key; the button is pressed by a click.
  term.Type("Changed").Then([&] {
    const auto cancel = tv::testing::FindText(term, "Cancel");
    ASSERT_TRUE(cancel.has_value());
    term.Click(cancel->x, cancel->y);
  });
  RunOriginDialog(app, state);
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_EQ(state.OriginLines, before);
}

}  // namespace
}  // namespace reader
