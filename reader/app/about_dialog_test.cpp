#include "reader/app/about_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/about_texts.h"

namespace reader {
namespace {

using tv::testing::HeadlessTerminal;
using tv::testing::RecordingProgram;

// The 33 x 19 box centred on the 80 x 23 desktop (screen rows 1..23): its
// top-left corner is at screen (23, 3), its first text row at (24, 4).
constexpr int kLeft = 23;
constexpr int kTop = 3;
constexpr int kTextX = kLeft + 1;
constexpr int kTextY = kTop + 1;
constexpr int kTextWidth = 31;

std::string Padded(std::string_view text) {
  std::string s(text);
  s.resize(kTextWidth, ' ');
  return s;
}

struct AboutFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, tv::testing::IndexPalette()};

  // Whether the fourteen rows show the credits from `first` on.
  ::testing::AssertionResult ShowsCreditsFrom(int first) {
    for (int r = 0; r < kInfoLineCount; ++r) {
      const std::string want = Padded(CreditsLine((first + r) % kCreditsLineCount));
      const std::string got = term.Bytes(kTextX, kTextY + r, kTextWidth);
      if (got != want) {
        return ::testing::AssertionFailure()
               << "row " << r << ": \"" << got << "\" instead of \"" << want << "\"\n"
               << term.Dump();
      }
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult ShowsInformation() {
    for (int r = 0; r < kInfoLineCount; ++r) {
      const std::string got = term.Bytes(kTextX, kTextY + r, kTextWidth);
      if (got != Padded(InfoLine(r))) {
        return ::testing::AssertionFailure() << "row " << r << ": \"" << got << "\"\n"
                                             << term.Dump();
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(AboutFixture, ShowsTheInformationOverTheInteriorWithTheButtonBelow) {
  term.Then([&] {
        EXPECT_TRUE(tv::testing::ShowsText(term, kLeft + 14, kTop, "About"));
        EXPECT_TRUE(ShowsInformation());
        // Every cell of the first rows: the text from the left, padded with
        // blanks, all in the dialog's first colour (application entry 32).
        for (int r = 0; r < 3; ++r) {
          const std::string text = Padded(InfoLine(r));
          for (int x = 0; x < kTextWidth; ++x) {
            const tv::Cell cell = term.CellAt(kTextX + x, kTextY + r);
            EXPECT_EQ(cell.ch, static_cast<uint8_t>(text[x])) << r << "," << x;
            EXPECT_EQ(cell.attr, 32) << r << "," << x;
          }
        }
        // The frame's sides are untouched.
        EXPECT_EQ(term.CellAt(kLeft, kTextY).ch, 0xBA);
        EXPECT_EQ(term.CellAt(kLeft + 32, kTextY).ch, 0xBA);
        // The button, focused (entry 43), on the box's rows 16 and 17.
        const auto ok = tv::testing::FindText(term, "O K");
        ASSERT_TRUE(ok.has_value());
        EXPECT_EQ(ok->y, kTop + 16);
        EXPECT_EQ(term.AttrAt(ok->x, ok->y), 43);
      })
      .Key(tv::kbEsc);
  RunAboutDialog(app);
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(AboutFixture, AltIStartsTheCreditsAtTheNextSecondAndTheyScrollOneLineASecond) {
  term.Key(tv::kbAltI)
      .AdvanceClock(400)
      .Idle(3)
      // Still within the same second: nothing has changed yet.
      .Then([&] { EXPECT_TRUE(ShowsInformation()); })
      .AdvanceClock(600)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(0)); })
      // Idle polls within one second do not move the credits.
      .Idle(5)
      .AdvanceClock(999)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(0)); })
      .AdvanceClock(1)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(1)); })
      .AdvanceClock(1000)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(2)); });
  // On to the last credits line in the first row: the rows after it wrap
  // round to the first lines.
  for (int i = 3; i <= kCreditsLineCount - 1; ++i) term.AdvanceClock(1000);
  term.Then([&] { EXPECT_TRUE(ShowsCreditsFrom(kCreditsLineCount - 1)); })
      .AdvanceClock(1000)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(0)); })
      .Key(tv::kbEsc);
  RunAboutDialog(app);
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(AboutFixture, AltIAgainRestartsFromTheFirstLineAfterTheNextSecond) {
  term.Key(tv::kbAltI)
      .AdvanceClock(1000)
      .AdvanceClock(1000)
      .AdvanceClock(1000)
      .AdvanceClock(1000)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(3)); })
      .Key(tv::kbAltI)
      .AdvanceClock(300)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(3)); })
      .AdvanceClock(700)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(0)); })
      .AdvanceClock(1000)
      .Then([&] { EXPECT_TRUE(ShowsCreditsFrom(1)); })
      .Key(tv::kbEsc);
  RunAboutDialog(app);
  EXPECT_TRUE(term.ScriptDone());
  // Opened again, it starts with the information.
  term.Then([&] { EXPECT_TRUE(ShowsInformation()); }).AdvanceClock(3000).Then([&] {
    EXPECT_TRUE(ShowsInformation());
  });
  term.Key(tv::kbEsc);
  RunAboutDialog(app);
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(AboutFixture, KeysPressedWhileWaitingForTheSecondTakeEffectAtOnce) {
  // Enter and Esc close the box before the clock moves on: the second that
  // follows them is left for the box opened next.
  for (tv::KeyCode key : {tv::kbEsc, tv::kbEnter}) {
    const uint64_t start = clock.MonotonicMs();
    term.Key(tv::kbAltI).Key(key).AdvanceClock(1000);
    RunAboutDialog(app);
    EXPECT_EQ(clock.MonotonicMs(), start) << key;
    term.Key(tv::kbEsc);
    RunAboutDialog(app);
    EXPECT_TRUE(term.ScriptDone());
  }
}

TEST_F(AboutFixture, TheWaitEndsWhenTheInputEnds) {
  term.Key(tv::kbAltI).ExpectEndOfInput();
  RunAboutDialog(app);
  EXPECT_TRUE(term.InputEnded());
}

TEST_F(AboutFixture, TheButtonClosesTheBox) {
  // The button covers the box's columns 2..29 on rows 16 and 17.
  term.Click(kLeft + 10, kTop + 16);
  RunAboutDialog(app);
  EXPECT_TRUE(term.ScriptDone());
  app.Flush();
  EXPECT_FALSE(tv::testing::FindText(term, "About").has_value());
}

}  // namespace
}  // namespace reader
