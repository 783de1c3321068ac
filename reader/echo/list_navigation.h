#pragma once

#include <cstdint>
#include <optional>

#include "reader/common/reader_state.h"

namespace echo {

// Where a list view stands: the cursor row and the first visible row.
struct ListPosition {
  int cursor = 0;
  int top = 0;
  friend bool operator==(const ListPosition&, const ListPosition&) = default;
};

// The list a position is moved over: `count` rows, `height` visible rows.
// The top row always stays within 0..max(0, count - height), the scroller's
// limits; with no rows the cursor stays at 0.
struct ListExtent {
  int count = 0;
  int height = 0;
};

// Down (AdvanceRow): one row down unless on the last row; landing on the last
// visible row scrolls down by height - 2, so that the cursor is second from
// the top.
ListPosition MoveDown(ListPosition p, ListExtent e);
// Up: one row up; landing on the first visible row scrolls up by height - 2.
ListPosition MoveUp(ListPosition p, ListExtent e);
ListPosition PageDown(ListPosition p, ListExtent e);
ListPosition PageUp(ListPosition p, ListExtent e);
// Ctrl+PgDn: the last row, with it at the bottom of the view.
ListPosition MoveToEnd(ListPosition p, ListExtent e);
// Ctrl+PgUp: the first row, the view at the top.
ListPosition MoveToStart(ListPosition p, ListExtent e);

// The rule a list applies wherever its cursor moves or its view changes size
// while it is the working window: the cursor stays off the first and the
// last visible row of a scrolled view (the first row of the list and its
// last entry excepted). The view scrolls to keep it there; the cursor itself
// never moves, so it stays on the row the user chose.
ListPosition KeepCursorInView(ListPosition p, ListExtent e);

// Left, Right, Home and End of the message and netmail lists: the new
// horizontal offset over rows `limit` (80) columns wide, kept within
// 0..max(0, limit - width). The area list has no horizontal scroll bar and
// ignores them.
inline constexpr int kListWidthLimit = 80;
enum class HorizontalScroll { kLeft, kRight, kHome, kEnd };
int ScrollHorizontally(int offset, int width, HorizontalScroll scroll, int limit = kListWidthLimit);

// The message view scrolls its lines (no cursor): the new top line for a
// key, kept within 0..max(0, count - height).
enum class MessageScroll { kLineDown, kLineUp, kPageDown, kPageUp, kEnd, kStart };
int ScrollMessage(int top, ListExtent e, MessageScroll scroll);
// A held mouse button scrolls one line per repeat: down below window row 10,
// up elsewhere.
inline MessageScroll MouseScroll(int window_row) {
  return window_row > 10 ? MessageScroll::kLineDown : MessageScroll::kLineUp;
}

// The row a mouse press on view row `view_row` selects, when it holds one.
std::optional<int> RowAtViewRow(ListPosition p, ListExtent e, int view_row);

// The first entry of the list of `mode` (the echo list or the netmail list)
// whose message number is `link`; none when `link` is 0 or no entry has it.
std::optional<int> FindReplyTarget(const reader::ReaderState& state, uint16_t link,
                                   uint16_t mode = reader::vmEchoList);

enum class ReplyDirection { kPrevious, kNext };

// The list position after a jump along the reply chain to row `target`: the
// previous reply becomes the first visible row, the next reply the second
// (the first when it is row 0).
ListPosition ReplyJumpPosition(int target, ListExtent e, ReplyDirection direction);

}  // namespace echo
