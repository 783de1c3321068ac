/*
 * Tests the application loop by queuing a script of keys, mouse events, time steps and callbacks
 * on a headless terminal, then letting Run or ExecView consume it. The terminal shares a fake
 * clock with the program, so timing depends on the script and not on real time. Nested modal loops
 * read on in the same script, which therefore needs a step to end each loop; running dry ends them
 * too, but fails the test unless it was expected. Further tests cover the ownership of views in
 * groups and the mapping of colours through palettes.
 */
#include "platform/tv/program.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/frame.h"
#include "platform/tv/status_line.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/window.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::IndexPalette;
using testing::RecordingProgram;

// The order of the members matters: app keeps references to clock and term, so they are built
// before it and destroyed after it.
struct ProgramFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, IndexPalette()};
};

TEST_F(ProgramFixture, LayoutIsMenuBarDesktopAndStatusLine) {
  app.Flush();
  EXPECT_EQ(app.menu_bar()->GetBounds(), Rect(0, 0, 80, 1));
  EXPECT_EQ(app.desktop()->GetBounds(), Rect(0, 1, 80, 24));
  EXPECT_EQ(app.status_line()->GetBounds(), Rect(0, 24, 80, 25));
  EXPECT_TRUE(testing::RowIs(term, 24, " Alt-X Exit"));
  // The desktop pattern in entry 1.
  EXPECT_EQ(term.CellAt(5, 5).ch, 0xB0);
  EXPECT_EQ(term.AttrAt(5, 5), 1);
}

TEST_F(ProgramFixture, IdleRunsWhenThereIsNoInputAndQuitEndsRun) {
  term.Idle(3).Key(kbAltX);
  app.Run();
  // At least three, because the loop may idle on turns the script does not count.
  EXPECT_GE(app.idle_count, 3);
  // Shows that Alt-X ended the loop and not a script that ran dry.
  EXPECT_FALSE(term.InputEnded());
}

TEST_F(ProgramFixture, QueuedEventsComeBeforeInput) {
  app.PutEvent(Event::Command(300));
  app.PutEvent(Event::Broadcast(301));
  term.Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.commands, std::vector<uint16_t>{300});
  // Only 301 is here: the command set did not change, so no cmCommandSetChanged was sent.
  EXPECT_EQ(app.broadcasts, std::vector<uint16_t>{301});
}

TEST_F(ProgramFixture, ScriptRunningDryEndsRunAndFailsTheTest) {
  // The failure reported by the terminal is the expected result; the macro fails if it is missing
  // or has another text.
  EXPECT_NONFATAL_FAILURE(app.Run(), "input script ran dry");
  EXPECT_TRUE(app.InputEnded());
}

TEST_F(ProgramFixture, ScriptRunningDryEndsEveryModalLoop) {
  // A command handler that opens a dialog, inside which a second one opens:
  // the dry script ends both with cmCancel and then Run with cmQuit.
  std::vector<uint16_t> results;
  Dialog outer(Rect(0, 0, 30, 10), "outer");
  Dialog inner(Rect(0, 0, 20, 6), "inner");
  // The step runs while Run waits for input, so ExecView starts a nested loop that takes the
  // following F2 from the same script. Each result is pushed after its loop returns, so results[0]
  // is the inner dialog's and results[1] the outer one's.
  term.Then([&] { results.push_back(app.ExecView(outer)); });
  // Without this the dry script would itself count as a test failure.
  term.ExpectEndOfInput();
  // Run the outer dialog from the script step, and the inner one from it.
  struct Opener : View {
    Opener(Program& p, Dialog& d, std::vector<uint16_t>& r)
        : View(Rect(0, 0, 1, 1)), prog(p), dialog(d), results(r) {}
    void HandleEvent(Event& e) override {
      if (e.what == evKeyDown && e.key_code == kbF2) {
        ClearEvent(e);
        results.push_back(prog.ExecView(dialog));
      }
    }
    Program& prog;
    Dialog& dialog;
    std::vector<uint16_t>& results;
  };
  auto* opener = outer.Insert(std::make_unique<Opener>(app, inner, results));
  // Keys go to the current view, so the opener must be selectable and selected before F2 arrives.
  opener->SetOptions(ofSelectable);
  opener->Select();
  term.Key(kbF2);
  app.Run();
  // Order of the script: the Then step opens outer; F2 then opens inner.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], cmCancel);
  EXPECT_EQ(results[1], cmCancel);
  EXPECT_TRUE(app.InputEnded());
}

TEST_F(ProgramFixture, CommandSetsAboveTwoHundredFiftyFiveAreAlwaysEnabled) {
  CommandSet s{cmOK, cmCancel, 200};
  app.SetCommands(s);
  EXPECT_TRUE(app.CommandEnabled(cmOK));
  EXPECT_TRUE(app.CommandEnabled(200));
  EXPECT_FALSE(app.CommandEnabled(cmYes));
  EXPECT_FALSE(app.CommandEnabled(255));
  // The set given above names neither 256 nor 299, yet both are enabled, and DisableCommand has no
  // effect on 299. 255 is the last number that can be switched off.
  EXPECT_TRUE(app.CommandEnabled(256));
  EXPECT_TRUE(app.CommandEnabled(299));
  app.DisableCommand(299);
  EXPECT_TRUE(app.CommandEnabled(299));
  app.EnableCommands({cmYes, cmNo});
  EXPECT_TRUE(app.CommandEnabled(cmYes));
  app.DisableCommands({cmOK});
  EXPECT_FALSE(app.CommandEnabled(cmOK));
}

TEST_F(ProgramFixture, ChangingTheCommandSetIsBroadcastOnce) {
  struct Listener : View {
    Listener() : View(Rect(0, 0, 1, 1)) {}
    int heard = 0;
    void HandleEvent(Event& e) override {
      if (e.what == evBroadcast && e.command == cmCommandSetChanged) ++heard;
    }
  };
  auto* l = app.desktop()->Insert(std::make_unique<Listener>());
  // Both changes happen before Run asks for its first event, so they are announced together.
  app.DisableCommand(30);
  app.DisableCommand(31);
  app.DisableCommand(31);  // no change
  term.Idle().Key(kbAltX);
  app.Run();
  EXPECT_EQ(l->heard, 1);
}

TEST_F(ProgramFixture, ExecViewRestoresTheCommandSet) {
  Dialog d(Rect(0, 0, 20, 6), "d");
  app.SetCommands({cmOK, cmCancel, cmQuit});
  // The step runs inside the dialog's loop, after ExecView has saved the command set. Esc then
  // ends the dialog, and the saved set without cmYes returns.
  term.Then([&] { app.EnableCommands({cmYes, cmNo}); }).Key(kbEsc);
  EXPECT_EQ(app.ExecView(d), cmCancel);
  EXPECT_FALSE(app.CommandEnabled(cmYes));
  EXPECT_TRUE(app.CommandEnabled(cmOK));
}

TEST_F(ProgramFixture, SuspendAndResumeRedrawTheWholeScreen) {
  app.Flush();
  const int before = term.present_count();
  app.Flush();
  EXPECT_EQ(term.present_count(), before);  // nothing changed, nothing shown
  app.Suspend();
  EXPECT_TRUE(term.suspended());
  app.Resume();
  EXPECT_FALSE(term.suspended());
  // Resume only marks the views for drawing. The Flush below draws them, which is why the count
  // rises by exactly one.
  EXPECT_TRUE(app.desktop()->background()->NeedsDraw());
  app.Flush();
  EXPECT_EQ(term.present_count(), before + 1);
  EXPECT_TRUE(testing::RowIs(term, 24, " Alt-X Exit"));
}

TEST_F(ProgramFixture, ResizeMovesTheStatusLineAndGrowsTheDesktop) {
  term.Resize(100, 30).Key(kbAltX);
  app.Run();
  EXPECT_EQ(app.status_line()->GetBounds(), Rect(0, 29, 100, 30));
  EXPECT_EQ(app.desktop()->GetBounds(), Rect(0, 1, 100, 29));
  EXPECT_TRUE(testing::RowIs(term, 29, " Alt-X Exit"));
}

TEST_F(ProgramFixture, HeldMouseButtonRepeats) {
  struct Counter : View {
    explicit Counter(const Rect& r) : View(r) {}
    int autos = 0;
    void HandleEvent(Event& e) override {
      if (e.what != evMouseDown) return;
      while (MouseEvent(e, evMouseAuto)) ++autos;
      ClearEvent(e);
    }
  };
  auto* c = app.desktop()->Insert(std::make_unique<Counter>(Rect(0, 0, 10, 5)));
  // The steps bring the clock to 400, 500 and 600 ms after the press. Each reaches the next due
  // time exactly, which gives three repeats.
  term.MouseDown(2, 2).AdvanceClock(Program::kAutoDelayMs).AdvanceClock(Program::kAutoRepeatMs);
  term.AdvanceClock(Program::kAutoRepeatMs).MouseUp(2, 2).Key(kbAltX);
  app.Run();
  EXPECT_EQ(c->autos, 3);
}

TEST_F(ProgramFixture, LowMemoryHookRefusesViews) {
  Dialog d(Rect(0, 0, 20, 6), "d");
  EXPECT_FALSE(app.LowMemory());
  EXPECT_TRUE(app.ValidView(d));
  app.SetLowMemoryTest([] { return true; });
  EXPECT_TRUE(app.LowMemory());
  EXPECT_FALSE(app.ValidView(d));
  // The script is empty, so a dialog that did open would run it dry and fail the test; the refusal
  // must come before any input is read.
  EXPECT_EQ(app.ExecView(d), cmCancel);
}

TEST(GroupOwnership, MovingAViewMovesItsOwnershipAndDestroyedViewsLeave) {
  struct Counted : View {
    explicit Counted(int* gone) : View(Rect(0, 0, 1, 1)), gone_(gone) {}
    ~Counted() override { ++*gone_; }
    int* gone_;
  };
  int gone = 0;
  auto a = std::make_unique<Group>(Rect(0, 0, 10, 10));
  auto b = std::make_unique<Group>(Rect(0, 0, 10, 10));
  View* v = a->Insert(std::make_unique<Counted>(&gone));
  // The view belongs to a at this point, and inserting it elsewhere takes the ownership along.
  // Resetting a therefore leaves it alive, and resetting b destroys it.
  b->InsertBorrowed(*v);
  EXPECT_FALSE(a->Contains(v));
  EXPECT_TRUE(b->Contains(v));
  a.reset();
  EXPECT_EQ(gone, 0);
  b.reset();
  EXPECT_EQ(gone, 1);

  // A borrowed view that dies first takes itself out of its group.
  Group g(Rect(0, 0, 10, 10));
  {
    // Dies at the end of the block while g lives on, so g would keep a dangling pointer if the
    // view did not remove itself.
    Counted local(&gone);
    g.InsertBorrowed(local);
    EXPECT_EQ(g.views().size(), 1u);
  }
  EXPECT_TRUE(g.views().empty());
}

// Palette mapping: a view's index goes through the window's palette to the
// application palette of the current setting.
TEST(PaletteMapping, ViewIndexMapsThroughWindowToTheChosenApplicationPalette) {
  os::FakeClock clock;
  HeadlessTerminal term;
  RecordingProgram app{term, clock};
  auto* w = app.desktop()->Insert(std::make_unique<Window>(Rect(0, 0, 20, 10), "w", 1));
  auto* v = w->Insert(std::make_unique<View>(Rect(1, 1, 5, 2)));
  struct Case {
    int window_palette;
    int setting;
    uint8_t index;
    uint8_t expected;  // from the application palette tables
  };
  // A window palette of eight entries starts at 8, 16 or 24, so index i maps to start + i - 1:
  // blue 6 gives 13 and gray 7 gives 30. Index 9 has no entry and draws in the error colour.
  const Case cases[] = {
      {wpBlueWindow, apColor, 1, 0x17},        // entry 8, blue frame passive
      {wpBlueWindow, apColor, 6, 0x1E},        // entry 13, scroller normal
      {wpBlueWindow, apMonochrome, 6, 0x07},   // entry 13 in monochrome
      {wpCyanWindow, apColor, 2, 0x3F},        // entry 17
      {wpGrayWindow, apBlackWhite, 7, 0x07},   // entry 30
      {wpGrayWindow, apColor, 9, kErrorAttr},  // beyond the window palette
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.index));
    w->SetPalette(c.window_palette);
    app.SetAppPalette(c.setting);
    EXPECT_EQ(v->GetColor(c.index), c.expected);
  }
  // The program's own entries are reached directly.
  app.SetAppPalette(apColor);
  // GetAppColor takes the entry number as it is, without the window's palette. 80 is the last
  // entry, so 81 is an error.
  EXPECT_EQ(v->GetAppColor(1), 0x71);
  EXPECT_EQ(v->GetAppColor(64), 0x07);
  EXPECT_EQ(v->GetAppColor(81), kErrorAttr);
}

TEST_F(ProgramFixture, PaletteChangeRedrawsEverything) {
  struct Own : RecordingProgram {
    using RecordingProgram::RecordingProgram;
  };
  app.Flush();
  EXPECT_EQ(term.AttrAt(5, 5), 1);
  // A program with the standard palette, switched between settings.
  HeadlessTerminal t2;
  RecordingProgram std_app{t2, clock};
  std_app.Flush();
  EXPECT_EQ(t2.AttrAt(5, 5), 0x71);
  std_app.SetAppPalette(apMonochrome);
  std_app.Flush();
  EXPECT_EQ(t2.AttrAt(5, 5), 0x70);
  // Column 0 holds the space before the text, and column 1 the first letter of the highlighted
  // Alt-X, so the two cells differ in colour.
  EXPECT_EQ(t2.AttrAt(0, 24), 0x07);  // status line normal, entry 2
  EXPECT_EQ(t2.AttrAt(1, 24), 0x0F);  // its shortcut, entry 4
}

}  // namespace
}  // namespace tv
