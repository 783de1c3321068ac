#include "reader/app/list_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ftn/hudson/base_records.h"
#include "platform/tv/testing/screen_matchers.h"
#include "reader/app/reader_app.h"
#include "reader/app/test_point.h"

namespace reader {
namespace {

using reader::testing::Msg;
using reader::testing::Session;
using reader::testing::TestPoint;
using reader::testing::ThirtyMessages;
using tv::testing::ShowsText;

constexpr uint8_t kDeleted = 0x01;
constexpr uint8_t kReceived = 0x10;

// Header records of the base whose attribute has `bit`.
std::vector<int> RecordsWith(const Session& s, int records, uint8_t bit) {
  std::vector<int> found;
  for (int r = 0; r < records; ++r) {
    if (s.Header(static_cast<uint16_t>(r)).MsgAttr & bit) found.push_back(r);
  }
  return found;
}

// PgDn from the top leaves a list of 30 rows scrolled: the cursor on row 22,
// rows 7..29 visible.
TEST(ListCursor, AClickOnTheFirstVisibleRowOpensAndMarksThatMessage) {
  TestPoint point(ThirtyMessages());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbPgDn});
  s.term.Click(10, 1);  // row 7: message 8
  s.term.Then([&] {
    EXPECT_TRUE(ShowsText(s.term, 0, 3, "Subject: Topic 08")) << s.term.Dump();
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 7);
  });
  s.term.Key(tv::kbDel);  // no next reply: back to the list, one row further
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().ViewMode, vmEchoList);
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 8);
    // The click scrolled the view by one, so that the clicked row was off
    // the first visible row of the scrolled view.
    EXPECT_EQ(s.app->ListViewer(vmEchoList)->delta().y, 6);
  });
  s.term.Keys({tv::kbEsc, tv::kbAltX});
  s.Run();
  EXPECT_EQ(RecordsWith(s, 30, kDeleted), std::vector<int>{7});
}

TEST(ListCursor, ResizingUnderAShownMessageKeepsItSelected) {
  TestPoint point(ThirtyMessages());
  Session s(point);
  s.term.Keys({tv::kbEnter, tv::kbPgDn, tv::kbEnter});  // message 23
  s.term.Resize(80, 15);
  s.term.Then([&] {
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 22);
    EXPECT_TRUE(ShowsText(s.term, 0, 3, "Subject: Topic 23")) << s.term.Dump();
  });
  s.term.Key(tv::kbDel);
  s.term.Then([&] {
    // Back on the smaller list, the cursor (row 23) is in view.
    ListScroller* list = s.app->ListViewer(vmEchoList);
    const int top = list->delta().y;
    EXPECT_EQ(s.app->state().CurrentRow[vmEchoList], 23);
    EXPECT_GT(23, top);
    EXPECT_LT(23, top + list->size().y - 1);
  });
  s.term.Keys({tv::kbEsc, tv::kbAltX});
  s.Run();
  EXPECT_EQ(RecordsWith(s, 30, kDeleted), std::vector<int>{22});
  EXPECT_EQ(RecordsWith(s, 30, kReceived), std::vector<int>{22});
}

// Thirty areas, AREA.1 to AREA.30 on boards 1 to 30.
void WriteThirtyAreas(const TestPoint& point) {
  std::string areas;
  for (int board = 1; board <= 30; ++board) {
    char line[40];
    std::snprintf(line, sizeof line, "%3d 1 1 AREA.%d Area %d\r\n", board, board, board);
    areas += line;
  }
  point.WriteConfig(point.ConfigWithAreas(areas));
}

TEST(ListCursor, ReadingAnAreaClickedOnAScrolledListCountsInThatArea) {
  TestPoint point({Msg(8, "Writer", "On eight"), Msg(9, "Writer", "On nine")});
  WriteThirtyAreas(point);
  Session s(point);
  s.term.Key(tv::kbPgDn);  // cursor on row 22, rows 7..29 visible
  s.term.Click(10, 1);     // area row 7: board 8
  s.term.Then([&] { EXPECT_TRUE(ShowsText(s.term, 0, 1, "    1│Writer")) << s.term.Dump(); });
  s.term.Keys({tv::kbEnter, tv::kbEsc, tv::kbEsc});
  s.term.Then([&] {
    const ReaderState& st = s.app->state();
    EXPECT_EQ(st.CurrentRow[vmAreaList], 7);
    EXPECT_EQ(st.AreaTable[8].ReadCount, 1);
    EXPECT_EQ(st.AreaTable[8].UnreadCount, 0);
    EXPECT_EQ(st.AreaTable[9].ReadCount, 0);
    EXPECT_EQ(st.AreaTable[9].UnreadCount, 1);
    const int screen_row = 1 + 7 - s.app->ListViewer(vmAreaList)->delta().y;
    EXPECT_TRUE(ShowsText(s.term, 58, screen_row, "│   0│   1│   0│   1│")) << s.term.Dump();
  });
  s.term.Key(tv::kbAltX);
  s.Run();
  EXPECT_EQ(RecordsWith(s, 2, kReceived), std::vector<int>{0});
}

TEST(ListCursor, MousePressesAnswerOnAllButTheLastTwoRowsAtAnyHeight) {
  struct Case {
    int rows;       // terminal height
    int click_row;  // screen row
    int opened;     // message opened, 0 for none
  };
  // The list shows rows 1..rows-2 of the screen.
  for (const Case& c : {Case{25, 21, 21}, Case{25, 22, 0}, Case{40, 30, 30}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " lines, row " + std::to_string(c.click_row));
    TestPoint point(ThirtyMessages());
    Session s(point);
    s.term.Resize(80, c.rows);
    s.term.Key(tv::kbEnter);
    s.term.Click(10, c.click_row);
    s.term.Then([&] {
      if (c.opened == 0) {
        EXPECT_EQ(s.app->state().ViewMode, vmEchoList) << s.term.Dump();
      } else {
        char subject[32];
        std::snprintf(subject, sizeof subject, "Subject: Topic %02d", c.opened);
        EXPECT_TRUE(ShowsText(s.term, 0, 3, subject)) << s.term.Dump();
      }
    });
    s.term.Key(tv::kbAltX);
    s.Run();
  }
}

TEST(AreaList, EveryVisibleRowHasItsCountsAfterTheTerminalGrows) {
  TestPoint point({Msg(30, "Writer", "On thirty")});
  WriteThirtyAreas(point);
  Session s(point);
  s.term.Resize(80, 40);
  s.term.Then([&] {
    // Area 30 is list row 29, screen row 30: below the old height.
    EXPECT_TRUE(ShowsText(s.term, 0, 30, "  AREA.30 Area 30")) << s.term.Dump();
    EXPECT_TRUE(ShowsText(s.term, 58, 30, "│   1│   0│   0│   1│"));
  });
  s.term.Key(tv::kbAltX);
  s.Run();
}

}  // namespace
}  // namespace reader
