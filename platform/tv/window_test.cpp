/*
 * Exercises windows on the desktop of a program attached to a headless terminal. Most tests queue
 * keys, mouse actions and Then callbacks as a script, which app.Run() plays until Alt-X ends it;
 * the callbacks check the state at their place in the script. Bounds are in desktop coordinates
 * but the mouse and the screen checks use screen ones, so their rows are one higher.
 */
#include "platform/tv/window.h"

#include <gtest/gtest.h>

#include "platform/tv/desktop.h"
#include "platform/tv/frame.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::IndexPalette;
using testing::RecordingProgram;

// The clock comes first because the terminal and the program are built with it. The index palette
// makes an attribute equal to its palette entry number, so tests can compare the two directly.
struct WindowFixture : ::testing::Test {
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, IndexPalette()};
};

TEST_F(WindowFixture, ActiveFrameHasDoubleLinesTitleNumberAndIcons) {
  app.desktop()->Insert(std::make_unique<Window>(Rect(0, 0, 30, 8), "Areas", 3));
  app.Flush();
  // Desktop row 0 is screen row 1.
  EXPECT_TRUE(testing::ShowsText(term, 0, 1, "╔═[■]══════ Areas ═════3═[↑]═╗"));
  EXPECT_TRUE(testing::ShowsText(term, 0, 2, "║                            ║"));
  EXPECT_TRUE(testing::ShowsText(term, 0, 8, "╚════════════════════════════╝"));
  // Frame active is entry 9 of the blue window; icons entry 10.
  EXPECT_TRUE(testing::AttrsAre(term, 0, 1, "aaaba", {{'a', 9}, {'b', 10}}));
  // The shadow falls on the desktop.
  EXPECT_EQ(term.AttrAt(30, 2), kShadowAttr);
  // The window covers columns 0 to 29 and ends at screen row 8. Its shadow on row 9 starts two
  // columns in, so column 1 keeps the desktop's own attribute.
  EXPECT_EQ(term.AttrAt(2, 9), kShadowAttr);
  EXPECT_EQ(term.AttrAt(1, 9), 1);
}

TEST_F(WindowFixture, SelectingAnotherWindowMakesTheFirstPassive) {
  auto* a = app.desktop()->Insert(std::make_unique<Window>(Rect(0, 0, 20, 6), "A", 1));
  auto* b = app.desktop()->Insert(std::make_unique<Window>(Rect(30, 0, 50, 6), "B", 2));
  app.Flush();
  // Inserting B selected it, which took sfActive from A; A's frame falls back to single lines
  // without icons.
  EXPECT_TRUE(b->GetState(sfActive));
  EXPECT_FALSE(a->GetState(sfActive));
  EXPECT_TRUE(testing::ShowsText(term, 0, 1, "┌─────── A ──────1─┐"));
  EXPECT_EQ(term.AttrAt(0, 1), 8);  // frame passive
  term.Key(kbAlt1).Key(kbAltX);
  app.Run();
  EXPECT_TRUE(a->GetState(sfActive));
  EXPECT_TRUE(testing::ShowsText(term, 0, 1, "╔"));
}

// The reader's full-screen list: its frame lies one cell beyond the desktop
// on every side; zoom switches to exactly the desktop and back.
class ListWindow : public Window {
 public:
  // With wfZoom alone, the window ignores cmClose but still answers cmZoom.
  explicit ListWindow(const Rect& r) : Window(r, "Areas", wnNoNumber) { SetFlags(wfZoom); }
};

TEST_F(WindowFixture, ZoomTogglesBetweenBoundsAndTheZoomRectangle) {
  // That is 82 x 25 cells around the 80 x 23 desktop, which leaves the frame just outside it.
  auto* w = app.desktop()->Insert(std::make_unique<ListWindow>(Rect(-1, -1, 81, 24)));
  app.Flush();
  // The frame is off-screen; the desktop shows the interior.
  EXPECT_EQ(term.CellAt(0, 1).ch, ' ');
  term.Key(kbF5)
      .Then([&] {
        EXPECT_EQ(w->GetBounds(), Rect(0, 0, 80, 23));
        EXPECT_TRUE(testing::ShowsText(term, 0, 1, "╔")) << term.Dump();
        EXPECT_TRUE(testing::ShowsText(term, 74, 1, "═[↕]═╗")) << term.Dump();
      })
      .Key(kbF5)
      .Key(kbAltX);
  app.Run();
  // The second F5 returns to the bounds saved by the first, including the negative origin.
  EXPECT_EQ(w->GetBounds(), Rect(-1, -1, 81, 24));
}

TEST_F(WindowFixture, SubclassChoosesItsZoomRectangle) {
  class Half : public Window {
   public:
    Half() : Window(Rect(0, 0, 10, 5), "h", wnNoNumber) {}
    Rect ZoomedBounds() const override { return Rect(0, 0, 40, 12); }
  };
  auto* w = app.desktop()->Insert(std::make_unique<Half>());
  // No event loop is needed here: Zoom changes the bounds at once, and both it and IsZoomed ask
  // the overridden ZoomedBounds.
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), Rect(0, 0, 40, 12));
  EXPECT_TRUE(w->IsZoomed());
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), Rect(0, 0, 10, 5));
}

TEST_F(WindowFixture, WindowFlagsDecideCloseAndZoom) {
  auto* fixed = app.desktop()->Insert(std::make_unique<Window>(Rect(0, 0, 20, 6), "F", 1));
  fixed->SetFlags(0);
  // With no flags set, the window must survive both the zoom key and a close command unchanged.
  term.Key(kbF5).Then([&] { app.PutEvent(Event::Command(cmClose)); }).Key(kbAltX);
  app.Run();
  EXPECT_TRUE(app.desktop()->Contains(fixed));
  EXPECT_EQ(fixed->GetBounds(), Rect(0, 0, 20, 6));
  // The blank title line has no icons.
  EXPECT_TRUE(testing::ShowsText(term, 0, 1, "╔═══════ F ══════1═╗"));

  fixed->SetFlags(wfClose);
  // The second run repeats the close command with wfClose set, so only the flag accounts for the
  // different result.
  term.Then([&] { app.PutEvent(Event::Command(cmClose)); }).Key(kbAltX);
  app.Run();
  EXPECT_FALSE(app.desktop()->Contains(fixed));
}

TEST_F(WindowFixture, MouseOnCloseIconClosesAndDragMoves) {
  auto* w = app.desktop()->Insert(std::make_unique<Window>(Rect(10, 5, 30, 10), "M", 1));
  // Screen (15, 6) is desktop (15, 5), on the title row. Moving by (3, 2) shifts every edge: (10,
  // 5, 30, 10) becomes (13, 7, 33, 12).
  term.MouseDown(15, 6).MouseMove(18, 8).MouseUp(18, 8).Then(
      [&] { EXPECT_EQ(w->GetBounds(), Rect(13, 7, 33, 12)); });
  // The icon is found from the moved window: its left edge is now 13, and its top row 7 is screen
  // row 8.
  term.Click(13 + Frame::kCloseIconX + 1, 8).Idle().Then([&] {
    EXPECT_FALSE(app.desktop()->Contains(w));
  });
  term.Key(kbAltX);
  app.Run();
}

TEST_F(WindowFixture, DraggingTheCornerResizesOnlyWithTheGrowFlag) {
  auto* w = app.desktop()->Insert(std::make_unique<Window>(Rect(10, 5, 40, 15), "G", 1));
  // The corner is at desktop (39, 14), screen (39, 15).
  term.MouseDown(39, 15).MouseMove(44, 17).MouseUp(44, 17).Then(
      [&] { EXPECT_EQ(w->GetBounds(), Rect(10, 5, 45, 17)); });
  // The first drag left the corner at screen (44, 17). Dragging it past the top-left corner stops
  // at 16 x 6, giving (10, 5, 26, 11) with the origin unmoved.
  term.MouseDown(44, 17).MouseMove(0, 0).MouseUp(0, 0).Then([&] {
    EXPECT_EQ(w->GetBounds(), Rect(10, 5, 10 + Window::kMinSize.x, 5 + Window::kMinSize.y));
  });
  term.Then([&] { w->SetFlags(wfMove); });
  term.MouseDown(25, 10).MouseMove(30, 12).MouseUp(30, 12).Key(kbAltX);
  app.Run();
  EXPECT_EQ(w->size(), Window::kMinSize);
}

TEST_F(WindowFixture, NextAndPrevCycleTheWindows) {
  auto* a = app.desktop()->Insert(std::make_unique<Window>(Rect(0, 0, 20, 6), "A", 1));
  auto* b = app.desktop()->Insert(std::make_unique<Window>(Rect(5, 2, 25, 8), "B", 2));
  auto* c = app.desktop()->Insert(std::make_unique<Window>(Rect(10, 4, 30, 10), "C", 3));
  std::vector<View*> front;
  // Runs as a script step of its own after each posted command, so the command has been handled
  // before the front window is recorded.
  auto note = [&] { front.push_back(app.desktop()->current()); };
  term.Then(note);
  term.Then([&] { app.PutEvent(Event::Command(cmNext)); }).Then(note);
  term.Then([&] { app.PutEvent(Event::Command(cmNext)); }).Then(note);
  term.Then([&] { app.PutEvent(Event::Command(cmPrev)); }).Then(note);
  term.Key(kbAltX);
  app.Run();
  // cmPrev undoes cmNext: the window sent to the back returns.
  EXPECT_EQ(front, (std::vector<View*>{c, b, a, b}));
  // Back to front, the windows go from a, b, c to c, a, b, then b, c, a, and cmPrev restores c, a,
  // b.
  EXPECT_EQ(app.desktop()->views().back(), b);
}

}  // namespace
}  // namespace tv
