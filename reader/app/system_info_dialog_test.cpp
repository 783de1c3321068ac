/*
 * Checks the system-information box at three levels: lines formatted from fixed figures, the live
 * figures of the test machine, and the box as drawn on an 80 x 25 headless screen. The screen
 * tests queue keys and checks on the terminal first, then call RunSystemInfoDialog, which returns
 * once a scripted key closes the box. ScriptDone then confirms that the whole script was used.
 */
#include "reader/app/system_info_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace reader {
namespace {

using tv::testing::HeadlessTerminal;
using tv::testing::RecordingProgram;

TEST(SystemInfoTexts, FiguresInTheirLines) {
  struct Case {
    const char* name;
    SystemFigures figures;
    std::array<std::string, kSystemInfoLineCount> lines;
  };
  // The second case sits on the rounding edge: 1023 bytes give 0 Kb, 1024 give 1 Kb. In the last,
  // 4398046511104 / 1024 is 4294967296, or 2^32, so even the quotient needs more than 32 bits.
  const Case cases[] = {
      {"DOS 6.22",
       {523264, 498000, 10240000, 1024000000, 6, 22},
       {"Memavail: 523264 bytes", "Maxavail: 498000 bytes", "Diskfree: 10000 Kb",
        "Disksize: 1000000 Kb", "DosVersion: 6.22"}},
      {"DOS 5.0 has two decimals",
       {1, 1, 1023, 1024, 5, 0},
       {"Memavail: 1 bytes", "Maxavail: 1 bytes", "Diskfree: 0 Kb", "Disksize: 1 Kb",
        "DosVersion: 5.00"}},
      {"unknown disk is 0 Kb, unknown memory 0 bytes",
       {-1, -1, -1, -1, 6, 1},
       {"Memavail: 0 bytes", "Maxavail: 0 bytes", "Diskfree: 0 Kb", "Disksize: 0 Kb",
        "DosVersion: 6.01"}},
      {"figures beyond 32 bits",
       {17179869184LL, 8589934592LL, 4398046511104LL, 8796093022208LL, 6, 12},
       {"Memavail: 17179869184 bytes", "Maxavail: 8589934592 bytes", "Diskfree: 4294967296 Kb",
        "Disksize: 8589934592 Kb", "DosVersion: 6.12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SystemInfoTexts(c.figures), c.lines);
  }
}

TEST(SystemInfoTexts, CurrentFiguresAreKnownHere) {
  const SystemFigures f = CurrentSystemFigures();
  EXPECT_GT(f.memory_available, 0);
  EXPECT_GE(f.memory_available, f.largest_block);
  EXPECT_GT(f.disk_size, 0);
  EXPECT_GE(f.disk_size, f.disk_free);
  EXPECT_GT(f.version_major, 0);
}

// Members are built in declaration order: term takes the address of clock, and app is built from
// both, so clock has to come first and app after term.
struct SystemInfoFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, tv::testing::IndexPalette()};
  SystemFigures figures{523264, 498000, 10240000, 1024000000, 6, 22};
};

// The 31 x 15 box centred on the desktop: its corner at screen (24, 5).
constexpr int kLeft = 24;
constexpr int kTop = 5;

TEST_F(SystemInfoFixture, FiveCentredLinesAndTheButton) {
  // This step runs inside the modal loop, while the box is still on screen; the Esc queued after
  // it closes the box.
  term.Then([&] {
        const auto title = tv::testing::FindText(term, " System information ");
        ASSERT_TRUE(title.has_value());
        EXPECT_EQ(title->y, kTop);
        // Each text is centred in columns 2..29 of its row.
        const auto lines = SystemInfoTexts(figures);
        for (int i = 0; i < kSystemInfoLineCount; ++i) {
          std::string row(28, ' ');
          // "Memavail: 523264 bytes" has 22 characters, so it starts (28 - 22) / 2 = 3 columns in.
          const std::size_t at = (28 - lines[i].size()) / 2;
          row.replace(at, lines[i].size(), lines[i]);
          EXPECT_EQ(term.Bytes(kLeft + 2, kTop + 2 + i, 28), row) << i;
          EXPECT_EQ(term.AttrAt(kLeft + 2 + static_cast<int>(at), kTop + 2 + i), 37);
        }
        // No sixth line (there is no 4DOS here).
        EXPECT_EQ(term.Bytes(kLeft + 1, kTop + 7, 29), std::string(29, ' '));
        const auto ok = tv::testing::FindText(term, "O K");
        ASSERT_TRUE(ok.has_value());
        EXPECT_EQ(ok->y, kTop + 12);
        // The button is 26 columns wide and its label 3, so the label starts 11 columns in, at 24
        // + 2 + 11 = 37.
        EXPECT_EQ(ok->x, kLeft + 2 + (26 - 3) / 2);
      })
      .Key(tv::kbEsc);
  RunSystemInfoDialog(app, figures);
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(SystemInfoFixture, EnterPressesTheDefaultButton) {
  term.Key(tv::kbEnter);
  RunSystemInfoDialog(app, figures);
  EXPECT_TRUE(term.ScriptDone());
  // Flush comes before the search so that the screen reflects the state after the box was closed.
  app.Flush();
  EXPECT_FALSE(tv::testing::FindText(term, "Memavail").has_value());
}

}  // namespace
}  // namespace reader
