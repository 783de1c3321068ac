/*
 * Computes where a list or message view stands after a key, a mouse press or a jump along a reply
 * chain. The functions change nothing outside themselves: a ListPosition goes in by value with the
 * ListExtent it moves over, and the new position comes back for the caller to store. New top rows
 * are kept within the list by ClampTop or MaxTop. FindReplyTarget is the one that reads the
 * ReaderState, and the row it finds is meant as the target of ReplyJumpPosition.
 */
#include "reader/echo/list_navigation.h"

#include <algorithm>

namespace echo {
namespace {

// 50 rows in a view of 10 give 40. A list shorter than its view gives 0, which also keeps the
// bounds in ClampTop in order, as std::clamp requires.
int MaxTop(ListExtent e) { return std::max(0, e.count - e.height); }
int ClampTop(int top, ListExtent e) { return std::clamp(top, 0, MaxTop(e)); }
int Step(ListExtent e) { return e.height - 2; }

}  // namespace

ListPosition MoveDown(ListPosition p, ListExtent e) {
  if (e.count <= 0 || p.cursor >= e.count - 1) return p;
  ++p.cursor;
  // With height 10, going from row 8 to 9 at top 0 lands on the last visible row and sets top to
  // 8. Near the end the clamp shortens the scroll: with 12 rows top becomes 2.
  if (p.cursor == p.top + e.height - 1) p.top = ClampTop(p.top + Step(e), e);
  return p;
}

ListPosition MoveUp(ListPosition p, ListExtent e) {
  if (p.cursor <= 0) return p;
  --p.cursor;
  if (p.cursor == p.top) p.top = ClampTop(p.top - Step(e), e);
  return p;
}

ListPosition PageDown(ListPosition p, ListExtent e) {
  if (e.count <= 0) return p;
  if (p.cursor < e.count - e.height) {
    // From row 0 the cursor goes one row further than usual, to 9 at height 10, so that with top
    // at 8 it is second from the top. Later pages add 8 to both and keep it there.
    p.cursor = p.cursor == 0 ? e.height - 1 : p.cursor + e.height - 2;
  } else {
    p.cursor = e.count - 1;
  }
  p.top = ClampTop(p.top + Step(e), e);
  return p;
}

ListPosition PageUp(ListPosition p, ListExtent e) {
  if (e.count <= 0) return p;
  if (p.cursor >= e.height) {
    // The last row mirrors the first step of PageDown: at height 10 it goes back 9, from 49 to 40,
    // where other rows go back 8.
    p.cursor = p.cursor == e.count - 1 ? p.cursor - e.height + 1 : p.cursor - e.height + 2;
    p.top = ClampTop(p.top - Step(e), e);
  } else {
    // Row height - 1 goes to 1, which is again height - 2 back; rows above it would pass the start
    // and stop at 0.
    p.cursor = p.cursor < e.height - 1 ? 0 : 1;
    p.top = 0;
  }
  return p;
}

ListPosition MoveToEnd(ListPosition p, ListExtent e) {
  if (e.count <= 0) return p;
  p.cursor = e.count - 1;
  p.top = MaxTop(e);
  return p;
}

ListPosition MoveToStart(ListPosition, ListExtent) { return {0, 0}; }

ListPosition KeepCursorInView(ListPosition p, ListExtent e) {
  if (e.count <= 0 || e.height <= 0) return p;
  // A view of one or two rows has no row between its first and its last.
  const int margin = e.height >= 3 ? 1 : 0;
  if (p.cursor < p.top + margin) {
    p.top = p.cursor - margin;
  } else if (p.cursor > p.top + e.height - 1 - margin) {
    p.top = p.cursor - e.height + 1 + margin;
  }
  // The clamp makes the exceptions for both ends of the list. For the last of 50 rows at height 10
  // the margin asks for top 41, but 40 is the limit, so the cursor may rest on the bottom row.
  p.top = ClampTop(p.top, e);
  return p;
}

int ScrollHorizontally(int offset, int width, HorizontalScroll scroll, int limit) {
  const int max_offset = std::max(0, limit - width);
  switch (scroll) {
    case HorizontalScroll::kLeft:
      return std::clamp(offset - 1, 0, max_offset);
    case HorizontalScroll::kRight:
      return std::clamp(offset + 1, 0, max_offset);
    case HorizontalScroll::kHome:
      return 0;
    case HorizontalScroll::kEnd:
      return max_offset;
  }
  return offset;
}

int ScrollMessage(int top, ListExtent e, MessageScroll scroll) {
  // Pages overlap by four lines: a view of 23 moves by 19.
  const int page = e.height - 4;
  switch (scroll) {
    case MessageScroll::kLineDown:
      return ClampTop(top + 1, e);
    case MessageScroll::kLineUp:
      return ClampTop(top - 1, e);
    case MessageScroll::kPageDown:
      return ClampTop(top + page, e);
    case MessageScroll::kPageUp:
      return ClampTop(top - page, e);
    case MessageScroll::kEnd:
      return MaxTop(e);
    case MessageScroll::kStart:
      return 0;
  }
  return top;
}

std::optional<int> RowAtViewRow(ListPosition p, ListExtent e, int view_row) {
  if (view_row < 0 || view_row >= e.height) return std::nullopt;
  const int row = p.top + view_row;
  if (row >= e.count) return std::nullopt;
  return row;
}

std::optional<int> FindReplyTarget(const reader::ReaderState& state, uint16_t link,
                                   uint16_t mode) {
  if (link == 0) return std::nullopt;
  // `mode` selects just the row count; the entries come from the same EntryStates for every mode,
  // so they must currently belong to that list. The minimum keeps the loop within kMaxEntries
  // whatever the row count says.
  const int count = std::min<int>(state.RowCount[mode], reader::kMaxEntries);
  for (int i = 0; i < count; ++i) {
    if (state.EntryStates[i].MsgNum == link) return i;
  }
  return std::nullopt;
}

// `target` is taken as an existing row and is not checked here. At height 10 of 50 rows, target 30
// gives top 30 for the previous reply and 29 for the next; target 47 gives 40 for both.
ListPosition ReplyJumpPosition(int target, ListExtent e, ReplyDirection direction) {
  ListPosition p{target, 0};
  if (direction == ReplyDirection::kPrevious) {
    p.top = ClampTop(target, e);
  } else {
    p.top = target == 0 ? 0 : ClampTop(target - 1, e);
  }
  return p;
}

}  // namespace echo
