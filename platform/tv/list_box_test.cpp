/*
 * Tests the list box with its scroll bar, a scroller and two gadgets on a headless 80 x 25
 * terminal. Most tests queue keys, clicks and checks on the terminal first; these run in order
 * once ExecView or Run reads events. A queued check therefore sees the state left by the input
 * before it, and the script has to end with a key that leaves the loop.
 */
#include "platform/tv/list_box.h"

#include <gtest/gtest.h>

#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/gadgets.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/scroller.h"
#include "platform/tv/testing/headless_terminal.h"
#include "platform/tv/testing/recording_program.h"
#include "platform/tv/testing/screen_matchers.h"
#include "platform/tv/text.h"
#include "platform/tv/window.h"

namespace tv {
namespace {

using testing::HeadlessTerminal;
using testing::IndexPalette;
using testing::RecordingProgram;

struct ListFixture : ::testing::Test {
  // The order of these members matters: the terminal takes the clock's address, and the program
  // takes both.
  os::FakeClock clock;
  HeadlessTerminal term{{80, 25}, &clock};
  RecordingProgram app{term, clock, {}, {}, IndexPalette()};
  Dialog dialog{Rect(0, 0, 30, 10), "Names"};
  // The dialog owns both views; these pointers only observe them.
  ScrollBar* bar;
  ListBox* list;

  ListFixture() {
    bar = dialog.Insert(std::make_unique<ScrollBar>(Rect(21, 2, 22, 7)));
    list = dialog.Insert(std::make_unique<ListBox>(Rect(2, 2, 21, 7), bar));
    std::vector<std::string> names;
    // Twelve items in a view of 5 rows (2 up to 7) make 7 the highest top item that FocusItem
    // gives.
    for (int i = 0; i < 12; ++i) names.push_back("Name " + std::to_string(i));
    list->NewList(std::move(names));
  }
};

TEST_F(ListFixture, KeysMoveTheFocusAndTheScrollBarFollows) {
  struct Case {
    KeyCode key;
    int focused;
    int top;
  };
  // A page is 5 - 1 = 4 rows. From 1, PgDn goes to 5, which is below rows 0..4, so the top becomes
  // 5 - 5 + 1 = 1. End and Home stay within the visible rows, while the Ctrl keys go to the ends
  // of the list. The last Up is clamped at 0.
  const Case steps[] = {
      {kbDown, 1, 0}, {kbPgDn, 5, 1}, {kbEnd, 5, 1},      {kbCtrlPgDn, 11, 7}, {kbUp, 10, 7},
      {kbHome, 7, 7}, {kbPgUp, 3, 3}, {kbCtrlPgUp, 0, 0}, {kbUp, 0, 0},
  };
  for (const Case& s : steps)
    term.Key(s.key).Then([this, s] {
      EXPECT_EQ(list->focused(), s.focused) << s.key;
      EXPECT_EQ(list->top_item(), s.top) << s.key;
      EXPECT_EQ(bar->value(), s.focused);
    });
  term.Key(kbEsc);
  app.ExecView(dialog);
}

TEST_F(ListFixture, DrawsItemsInTheListEntriesAndGivesItsData) {
  list->FocusItem(2);
  term.Then([&] {
        const Point o = list->MakeGlobal(Point{0, 0});
        // The leading blank is column 0; item texts start at column 1.
        EXPECT_TRUE(testing::ShowsText(term, o.x, o.y, " Name 0"));
        // Entry 57 normal (active), 58 the focused item.
        EXPECT_EQ(term.AttrAt(o.x, o.y), 57);
        // Item 2 with top item 0 is drawn on row 2.
        EXPECT_EQ(term.AttrAt(o.x, o.y + 2), 58);
        // The scroll bar: arrows and indicator entry 36, page 35.
        EXPECT_TRUE(testing::ShowsText(term, o.x + 19, o.y, "▲"));
        // The bar starts at column 21 and the list at 2, hence 19 to the right; the lower arrow is
        // on the last of its 5 rows.
        EXPECT_TRUE(testing::ShowsText(term, o.x + 19, o.y + 4, "▼"));
        EXPECT_EQ(term.AttrAt(o.x + 19, o.y), 36);
        EXPECT_EQ(term.AttrAt(o.x + 19, o.y + 3), 35);
      })
      .Key(kbDown)
      .Key(kbEnter);
  // A dialog without buttons: Enter does nothing; Esc ends it.
  term.Key(kbEsc);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
  // Down moved the focus from 2 to 3. The record has one field, so the scroll bar adds none.
  EXPECT_EQ(dialog.GetAllData(), (DataRecord{uint16_t{3}}));
  EXPECT_TRUE(dialog.SetAllData({uint16_t{9}}));
  EXPECT_EQ(list->focused(), 9);
  // Item 9 becomes the bottom row of 5: 9 - 5 + 1 = 5.
  EXPECT_EQ(list->top_item(), 5);
}

TEST_F(ListFixture, SpaceAndDoubleClickSelectTheItem) {
  struct Watcher : View {
    Watcher() : View(Rect(0, 0, 1, 1)) {}
    int selected = 0;
    void HandleEvent(Event& e) override {
      if (e.what == evBroadcast && e.command == cmListItemSelected) ++selected;
    }
  };
  auto* w = dialog.Insert(std::make_unique<Watcher>());
  // The list ignores keys unless it has the focus.
  list->Select();
  term.Key(KeyCodeOfChar(' ')).Then([&] {
    const Point o = list->MakeGlobal(Point{0, 0});
    // This step adds to the script while it runs. Row 1 is item 1, as nothing has scrolled.
    term.MouseDown(o.x + 3, o.y + 1, mbLeftButton, true).MouseUp(o.x + 3, o.y + 1).Key(kbEsc);
  });
  app.ExecView(dialog);
  // One broadcast comes from Space on item 0, the other from the double click on item 1.
  EXPECT_EQ(w->selected, 2);
  EXPECT_EQ(list->focused(), 1);
}

TEST_F(ListFixture, ClickingTheScrollBarArrowMovesTheFocus) {
  term.Then([&] {
    const Point o = bar->MakeGlobal(Point{0, 0});
    // Two clicks on the lower arrow and one on the upper leave the value at 2 - 1 = 1, which the
    // list takes over as its focus.
    term.Click(o.x, o.y + 4).Click(o.x, o.y + 4).Click(o.x, o.y).Key(kbEsc);
  });
  app.ExecView(dialog);
  EXPECT_EQ(list->focused(), 1);
}

// A scroller over a 100 x 50 area in a window with both bars.
class Area : public Scroller {
 public:
  using Scroller::Scroller;
  // Each row prints its own position in the area, so the text on the screen shows the scroll
  // offset.
  void Draw() override {
    for (int y = 0; y < size_.y; ++y) {
      const std::string s =
          "row " + std::to_string(delta_.y + y) + " col " + std::to_string(delta_.x);
      DrawBuffer b(size_.x);
      b.MoveChar(0, ' ', GetColor(1), size_.x);
      b.MoveStr(0, s, GetColor(1));
      WriteLine(0, y, size_.x, 1, b);
    }
  }
};

TEST_F(ListFixture, ScrollerFollowsItsBarsAndKeepsWithinLimits) {
  auto* w = app.desktop()->Insert(std::make_unique<Window>(Rect(0, 0, 40, 12), "Text", 1));
  ScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
  ScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  auto* area = w->Insert(std::make_unique<Area>(w->Interior(), h, v));
  area->SetLimit(100, 50);
  // The frame takes one cell on each side, so a 40 x 12 window shows 38 x 10 cells and the bars
  // end where the last page begins.
  EXPECT_EQ(v->max(), 50 - 10);
  EXPECT_EQ(h->max(), 100 - 38);
  area->ScrollTo(5, 45);
  // Row 45 is cut to the limit of 40; column 5 is within its limit.
  EXPECT_EQ(area->delta(), (Point{5, 40}));
  EXPECT_EQ(v->value(), 40);
  // Keys reach the bars (post-process) and the scroller follows.
  term.Key(kbCtrlPgUp).Key(kbDown).Key(kbRight).Then([&] {
    // Ctrl-PgUp takes the rows back to 0 and leaves column 5; Down and Right then add one each.
    EXPECT_EQ(area->delta(), (Point{6, 1}));
    EXPECT_TRUE(testing::ShowsText(term, 1, 2, "row 1 col 6"));
    // Blue window: scroller normal is entry 13.
    EXPECT_EQ(term.AttrAt(1, 2), 13);
  });
  term.Key(kbAltX);
  app.Run();
  // Growing the window grows the scroller and moves the bars along.
  w->ChangeBounds(Rect(0, 0, 60, 20));
  EXPECT_EQ(area->size(), (Point{58, 18}));
  EXPECT_EQ(v->GetBounds(), Rect(59, 1, 60, 19));
  // The limit of 50 rows is kept, and the bar's maximum drops to 32 as the view grows to 18 rows.
  EXPECT_EQ(v->max(), 50 - 18);
}

TEST(Gadgets, RedrawOnlyWhenTheirFigureChanges) {
  os::FakeClock clock({2026, 1, 1, 9, 5, 58, 0});
  HeadlessTerminal term({80, 25}, &clock);
  RecordingProgram app{term, clock};
  int64_t bytes = 123456;
  auto* heap = app.Insert(std::make_unique<HeapView>(Rect(59, 0, 68, 1), [&] { return bytes; }));
  auto* time = app.Insert(std::make_unique<ClockView>(Rect(70, 0, 79, 1), clock));
  app.Flush();
  EXPECT_TRUE(testing::ShowsText(term, 59, 0, "   123456"));
  EXPECT_TRUE(testing::ShowsText(term, 70, 0, " 09:05:58"));
  EXPECT_EQ(term.AttrAt(60, 0), 0x70);  // menu normal
  // The first Flush has drawn both figures, so an update with the same figures must not ask for a
  // redraw.
  heap->Update();
  time->Update();
  EXPECT_FALSE(heap->NeedsDraw());
  EXPECT_FALSE(time->NeedsDraw());
  bytes = 99;
  // 2.5 seconds after 09:05:58 the clock shows 09:06:00, without the half second.
  clock.AdvanceMs(2500);
  heap->Update();
  time->Update();
  EXPECT_TRUE(heap->NeedsDraw());
  app.Flush();
  EXPECT_TRUE(testing::ShowsText(term, 59, 0, "       99"));
  EXPECT_TRUE(testing::ShowsText(term, 70, 0, " 09:06:00"));
}

}  // namespace
}  // namespace tv
