/*
 * Checks the list and message view movements with tables of start position, extent and expected
 * result. Cursor moves share one signature, so a single loop runs them all through a function
 * pointer; scrolling, mouse selection and reply jumps have checks of their own. Most cases use 50
 * rows in a view of 10, where the top row ends at 40 and a scroll step is 8. The remaining extents
 * bring in the edges: empty lists, lists shorter than the view and a view of two rows.
 */
#include "reader/echo/list_navigation.h"

#include <gtest/gtest.h>

namespace echo {
namespace {

using Move = ListPosition (*)(ListPosition, ListExtent);

// One movement: `move` is applied to `from` over `extent`, and both cursor and top must equal
// `expected`. The name is put into the failure trace, since the loop gives all cases the same
// source line.
struct Case {
  const char* name;
  Move move;
  ListPosition from;
  ListExtent extent;
  ListPosition expected;
};

// 50 rows, 10 of them visible.
constexpr ListExtent kLong{50, 10};

// Positions are written {cursor, top} and extents {count, height}. For "pgdn just before the last
// page", row 39 is still below 50 - 10, so the cursor moves by 8 to 47 and top from 32 to 40; from
// row 45 the cursor goes straight to 49 while top stays at its limit. In the "in view" cases the
// cursor must come back unchanged and top alone may move: cursor 40 below a view at top 20 gives
// top 32, which puts it second from the bottom.
TEST(ListNavigation, KeysMoveCursorAndTop) {
  const Case cases[] = {
      {"down", MoveDown, {0, 0}, kLong, {1, 0}},
      {"down onto the last visible row scrolls by h-2", MoveDown, {8, 0}, kLong, {9, 8}},
      {"down scrolling stops at the limit", MoveDown, {8, 0}, {12, 10}, {9, 2}},
      {"down on the last entry does nothing", MoveDown, {49, 40}, kLong, {49, 40}},
      {"down on an empty list", MoveDown, {0, 0}, {0, 10}, {0, 0}},
      {"up", MoveUp, {5, 0}, kLong, {4, 0}},
      {"up onto the first visible row scrolls by h-2", MoveUp, {21, 20}, kLong, {20, 12}},
      {"up scrolling stops at the top", MoveUp, {3, 2}, kLong, {2, 0}},
      {"up on the first entry does nothing", MoveUp, {0, 0}, kLong, {0, 0}},
      {"pgdn from row 0 goes to h-1", PageDown, {0, 0}, kLong, {9, 8}},
      {"pgdn goes h-2 further", PageDown, {9, 8}, kLong, {17, 16}},
      {"pgdn just before the last page", PageDown, {39, 32}, kLong, {47, 40}},
      {"pgdn on the last page goes to the end", PageDown, {45, 40}, kLong, {49, 40}},
      {"pgdn on a list shorter than the view", PageDown, {0, 0}, {5, 10}, {4, 0}},
      {"pgup goes h-2 back", PageUp, {17, 16}, kLong, {9, 8}},
      {"pgup from the last row goes h-1 back", PageUp, {49, 40}, kLong, {40, 32}},
      {"pgup from row h-1 goes to row 1", PageUp, {9, 8}, kLong, {1, 0}},
      {"pgup near the top goes to row 0", PageUp, {5, 0}, kLong, {0, 0}},
      {"ctrl+pgdn puts the last row at the bottom", MoveToEnd, {3, 0}, kLong, {49, 40}},
      {"ctrl+pgdn on a short list", MoveToEnd, {0, 0}, {5, 10}, {4, 0}},
      {"ctrl+pgup", MoveToStart, {30, 25}, kLong, {0, 0}},
      {"in view: cursor on the first visible row", KeepCursorInView, {20, 20}, kLong, {20, 19}},
      {"in view: cursor above the view", KeepCursorInView, {15, 20}, kLong, {15, 14}},
      {"in view: cursor on the last visible row", KeepCursorInView, {29, 20}, kLong, {29, 21}},
      {"in view: cursor below the view", KeepCursorInView, {40, 20}, kLong, {40, 32}},
      {"in view: inside the view", KeepCursorInView, {25, 20}, kLong, {25, 20}},
      {"in view: the first row at the top", KeepCursorInView, {0, 0}, kLong, {0, 0}},
      {"in view: the last entry on the bottom row", KeepCursorInView, {49, 40}, kLong, {49, 40}},
      {"in view: the last entry above the view", KeepCursorInView, {49, 10}, kLong, {49, 40}},
      {"in view: a view of two rows", KeepCursorInView, {30, 20}, {50, 2}, {30, 29}},
      {"in view: an empty list", KeepCursorInView, {0, 0}, {0, 10}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.move(c.from, c.extent), c.expected);
  }
}

// 50 lines in a view of 23 leave 27 as the last top line, and a page is 19. Paging down from 19
// would reach 38 and stops at 27; paging up from there gives 8, not 19, because the shortened step
// is not remembered.
TEST(ListNavigation, MessageViewScrollsWithinItsLines) {
  struct ScrollCase {
    const char* name;
    int top;
    ListExtent extent;
    MessageScroll scroll;
    int expected;
  };
  const ScrollCase cases[] = {
      {"line down", 0, {50, 23}, MessageScroll::kLineDown, 1},
      {"line down at the end", 27, {50, 23}, MessageScroll::kLineDown, 27},
      {"line up at the top", 0, {50, 23}, MessageScroll::kLineUp, 0},
      {"page down by h-4", 0, {50, 23}, MessageScroll::kPageDown, 19},
      {"page down stops at the end", 19, {50, 23}, MessageScroll::kPageDown, 27},
      {"page up by h-4", 27, {50, 23}, MessageScroll::kPageUp, 8},
      {"page up stops at the top", 8, {50, 23}, MessageScroll::kPageUp, 0},
      {"end puts the last line at the bottom", 3, {50, 23}, MessageScroll::kEnd, 27},
      {"start", 27, {50, 23}, MessageScroll::kStart, 0},
      {"a short message does not scroll", 0, {10, 23}, MessageScroll::kPageDown, 0},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScrollMessage(c.top, c.extent, c.scroll), c.expected);
  }
  // Window rows 10 and 11 are the two sides of the boundary: 10 still scrolls up.
  EXPECT_EQ(MouseScroll(11), MessageScroll::kLineDown);
  EXPECT_EQ(MouseScroll(10), MessageScroll::kLineUp);
}

// A view 60 columns wide over rows of 80 can be shifted by at most 20, which is both where kRight
// stops and where kEnd goes.
TEST(ListNavigation, HorizontalScrollStaysWithinTheRowWidth) {
  EXPECT_EQ(ScrollHorizontally(0, 60, HorizontalScroll::kRight), 1);
  EXPECT_EQ(ScrollHorizontally(20, 60, HorizontalScroll::kRight), 20);
  EXPECT_EQ(ScrollHorizontally(0, 60, HorizontalScroll::kLeft), 0);
  EXPECT_EQ(ScrollHorizontally(5, 60, HorizontalScroll::kEnd), 20);
  EXPECT_EQ(ScrollHorizontally(5, 60, HorizontalScroll::kHome), 0);
  EXPECT_EQ(ScrollHorizontally(0, 80, HorizontalScroll::kRight), 0);  // full width: no room
}

TEST(ListNavigation, MousePressSelectsAnExistingRow) {
  // The view row is added to top, 40 + 3, and the cursor plays no part.
  EXPECT_EQ(RowAtViewRow({0, 40}, kLong, 3), 43);
  EXPECT_EQ(RowAtViewRow({0, 40}, kLong, 9), 49);
  // View row 5 is inside the view but past the five rows of the list; in the next check row 10 is
  // past the view although the list goes on.
  EXPECT_EQ(RowAtViewRow({0, 0}, {5, 10}, 5), std::nullopt);
  EXPECT_EQ(RowAtViewRow({0, 0}, kLong, 10), std::nullopt);
}

// Number 12 stands at rows 1 and 3, and the first one must win. Link 0 means that there is no
// reply, so it finds nothing.
TEST(ReplyTarget, FirstEntryWithTheNumberInTheList) {
  reader::ReaderState state;
  state.RowCount[reader::vmEchoList] = 4;
  const uint16_t numbers[] = {10, 12, 11, 12};
  for (int i = 0; i < 4; ++i) state.EntryStates[i].MsgNum = numbers[i];
  // The entry behind the counted rows holds a number that is looked up below, so a search that
  // ignored RowCount would find it.
  state.EntryStates[4].MsgNum = 13;  // beyond the list
  EXPECT_EQ(FindReplyTarget(state, 12), 1);
  EXPECT_EQ(FindReplyTarget(state, 10), 0);
  EXPECT_EQ(FindReplyTarget(state, 13), std::nullopt);
  EXPECT_EQ(FindReplyTarget(state, 0), std::nullopt);
}

// All jumps run over kLong. Targets close to the end cannot get their wanted place in the view,
// because top stops at 40: row 45 as previous reply is then the sixth visible row instead of the
// first.
TEST(ReplyTarget, JumpScrollsTheTargetIntoPlace) {
  struct JumpCase {
    const char* name;
    int target;
    ReplyDirection direction;
    ListPosition expected;
  };
  const JumpCase cases[] = {
      {"next: second visible row", 30, ReplyDirection::kNext, {30, 29}},
      {"next: row 0 puts the view at the top", 0, ReplyDirection::kNext, {0, 0}},
      {"next: near the end the view stops at its limit", 47, ReplyDirection::kNext, {47, 40}},
      {"previous: near the end the view stops at its limit",
       45,
       ReplyDirection::kPrevious,
       {45, 40}},
      {"previous: row 0", 0, ReplyDirection::kPrevious, {0, 0}},
      {"previous: the last row", 49, ReplyDirection::kPrevious, {49, 40}},
      {"previous: first visible row", 30, ReplyDirection::kPrevious, {30, 30}},
  };
  // The cursor has to equal the target in every case; the direction affects top alone.
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplyJumpPosition(c.target, kLong, c.direction), c.expected);
  }
}

}  // namespace
}  // namespace echo
