/*
 * Checks the colour commands from the keys pressed to the attributes on the screen and the file on
 * disk. PaletteProgram draws from the very palette the commands change, so a redraw shows whether
 * the change arrived. Tests that touch ZOLT.COL first create an InTempDir, because the commands
 * use the current directory.
 */
#include "reader/app/color_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/box_reporter.h"

namespace reader {
namespace {

using tv::testing::HeadlessTerminal;
using tv::testing::RecordingProgram;

// A program drawn in the palette the commands work on, as the reader's is.
class PaletteProgram : public RecordingProgram {
 public:
  PaletteProgram(tv::Terminal& terminal, os::Clock& clock, const colors::Palette& palette)
      : RecordingProgram(terminal, clock), palette_(palette) {}
  // Looks at the palette itself and not at a copy, so colours assigned later are used at the next
  // redraw.
  tv::PaletteView GetPalette() const override { return palette_; }

 private:
  // The palette must outlive the program.
  const colors::Palette& palette_;
};

// Runs the test in a fresh directory of its own, the commands' current one.
class InTempDir {
 public:
  InTempDir() : old_(std::filesystem::current_path()) {
    // A writable array, because mkdtemp puts the real name in place of the X's and returns a
    // pointer to this same buffer.
    char pattern[] = "/tmp/zolt_colors_XXXXXX";
    dir_ = ::mkdtemp(pattern);
    std::filesystem::current_path(dir_);
  }
  ~InTempDir() {
    // The old directory is made current again first, so that the process does not stay in a
    // directory that is about to go.
    std::filesystem::current_path(old_);
    std::error_code ec;
    // With an error code the call reports a failure there, where an exception leaving a destructor
    // would end the program.
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy would remove the same directory a second time.
  InTempDir(const InTempDir&) = delete;
  InTempDir& operator=(const InTempDir&) = delete;

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

// Entry 2 of the application palette is the menu bar's normal colour.
constexpr int kMenuNormal = 2;

// The palette must be declared before the program, which keeps a reference to it, and the program
// before the reporter.
struct ColorCommandsFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  colors::Palette palette = colors::DefaultPalette(colors::PaletteMode::kColor);
  PaletteProgram app{term, clock, palette};
  BoxReporter reporter{app};
};

TEST_F(ColorCommandsFixture, AChangeThroughKeysReachesThePaletteAndTheScreen) {
  app.Flush();
  ASSERT_EQ(term.AttrAt(0, 0), 0x70);
  // Group "Menus", item "Normal" (entry 2, 70h): foreground one to the
  // right (71h).
  term.Keys({tv::kbDown, tv::kbTab, tv::kbTab, tv::kbRight, tv::kbEnter});
  ChangeColors(app, palette);
  EXPECT_TRUE(term.ScriptDone());
  colors::Palette expected = colors::DefaultPalette(colors::PaletteMode::kColor);
  // Entries count from 1 and the array from 0. The low four bits are the foreground, so one step
  // right turns 70h into 71h.
  expected[kMenuNormal - 1] = 0x71;
  EXPECT_EQ(palette, expected);
  // The whole screen was drawn anew, the menu bar included.
  app.Flush();
  EXPECT_EQ(term.AttrAt(0, 0), 0x71);
}

TEST_F(ColorCommandsFixture, TheReadersOwnGroupIsThere) {
  // Group "ZOLT", item "Echolist Normal" (entry 75, 1Eh): background one
  // row down (1 + 4 = 5).
  term.Keys({tv::kbEnd, tv::kbTab, tv::kbTab, tv::kbTab, tv::kbDown, tv::kbEnter});
  ChangeColors(app, palette);
  // The background is in the high four bits: 1 becomes 5 and the foreground Eh stays, which gives
  // 5Eh.
  EXPECT_EQ(palette[colors::kEcholistNormal - 1], 0x5E);
}

TEST_F(ColorCommandsFixture, CancelChangesNothing) {
  // The foreground is moved before Esc, so the dialog's copy already differs from the palette when
  // it is dropped.
  term.Keys({tv::kbDown, tv::kbTab, tv::kbTab, tv::kbRight, tv::kbTab, tv::kbDown, tv::kbEsc});
  ChangeColors(app, palette);
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_EQ(palette, colors::DefaultPalette(colors::PaletteMode::kColor));
  app.Flush();
  EXPECT_EQ(term.AttrAt(0, 0), 0x70);
}

TEST_F(ColorCommandsFixture, TheSeparatorsAreInert) {
  // In group "ZOLT" the third, eleventh and sixteenth items are separators.
  for (int separator : {2, 11, 16}) {
    SCOPED_TRACE(separator);
    term.Keys({tv::kbEnd, tv::kbTab});
    for (int i = 0; i < separator; ++i) term.Key(tv::kbDown);
    // Tries to move the foreground and then the background, and closes with Enter and not Esc, so
    // that a change made on a separator would reach the palette.
    term.Keys({tv::kbTab, tv::kbRight, tv::kbRight, tv::kbTab, tv::kbUp, tv::kbEnter});
    ChangeColors(app, palette);
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_EQ(palette, colors::DefaultPalette(colors::PaletteMode::kColor));
  }
}

TEST_F(ColorCommandsFixture, NoDialogWhenMemoryIsLow) {
  // ValidView then refuses the dialog and ChangeColors returns before running it, which is why no
  // keys are queued.
  app.SetLowMemoryTest([] { return true; });
  ChangeColors(app, palette);
  EXPECT_EQ(palette, colors::DefaultPalette(colors::PaletteMode::kColor));
}

TEST_F(ColorCommandsFixture, SavedInColourLoadedInMonochrome) {
  InTempDir dir;
  SaveColorsCommand(palette, reporter);
  ASSERT_EQ(std::filesystem::file_size("ZOLT.COL"), colors::kColorRecordSize);

  colors::Palette mono = colors::DefaultPalette(colors::PaletteMode::kMonochrome);
  // A second program on the same terminal, drawing from the monochrome palette that the load will
  // overwrite.
  PaletteProgram mono_app{term, clock, mono};
  mono_app.Flush();
  // Makes sure the monochrome colours were really on the screen, so that the 70h below can only
  // come from the load.
  ASSERT_EQ(term.AttrAt(0, 0), 0x07);
  LoadColorsCommand(mono, mono_app, reporter);
  EXPECT_EQ(mono, colors::DefaultPalette(colors::PaletteMode::kColor));
  mono_app.Flush();
  EXPECT_EQ(term.AttrAt(0, 0), 0x70);
}

TEST_F(ColorCommandsFixture, FailuresShowAnErrorBoxAndKeepThePalette) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool save;
    const char* shown;
  };
  // The third record has its full length, so it is refused for its count of 63 and not for its
  // size. A directory named ZOLT.COL keeps the save from opening a file of that name.
  const Case cases[] = {
      {"missing file", [] {}, false, "ZOLT.COL not found"},
      {"short file",
       [] {
         std::ofstream("ZOLT.COL", std::ios::binary) << std::string(10, '\x50');
       },
       false, "ZOLT.COL is too short"},
      {"not 80 colours",
       [] {
         std::string record(colors::kColorRecordSize, '\0');
         record[0] = 63;
         std::ofstream("ZOLT.COL", std::ios::binary) << record;
       },
       false, "ZOLT.COL holds 63 colours"},
      {"cannot write", [] { std::filesystem::create_directory("ZOLT.COL"); }, true,
       "Cannot write ZOLT.COL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so no ZOLT.COL is left over from the one before. It must
    // exist before prepare runs, which writes to the current directory.
    InTempDir dir;
    c.prepare();
    colors::Palette before = palette;
    before[5] = 0x4E;  // not a default, so that a reset would show
    palette = before;
    term.Then([&] {
          const auto title = tv::testing::FindText(term, " Error ");
          ASSERT_TRUE(title.has_value()) << term.Dump();
          const auto text = tv::testing::FindText(term, c.shown);
          ASSERT_TRUE(text.has_value()) << term.Dump();
          EXPECT_EQ(text->y, title->y + 2);
        })
        .Key(tv::kbEnter);
    if (c.save) {
      SaveColorsCommand(palette, reporter);
    } else {
      LoadColorsCommand(palette, app, reporter);
    }
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_EQ(palette, before);
  }
}

}  // namespace
}  // namespace reader
