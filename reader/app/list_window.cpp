/*
 * Draws the rows of one view mode and turns keys and mouse presses into cursor moves, scrolling or
 * posted events. Rows, counts and the cursor row live in ReaderState, while the scroll offset
 * delta_ and the limit that bounds it belong to the view. A list move is computed from position()
 * and extent(), then passes through MoveCursor and Place to ScrollTo; a message view has no cursor
 * and goes to ScrollTo directly. The row limit is a copy, so SetRowLimit has to follow a change of
 * the row count.
 */
#include "reader/app/list_window.h"

#include <algorithm>
#include <memory>

#include "platform/tv/program.h"
#include "platform/tv/terminal/char_width.h"
#include "reader/echo/message_rows.h"
#include "reader/echo/message_text.h"
#include "reader/echo/shown_message.h"
#include "reader/echo/shown_rows.h"
#include "reader/echo/text_search.h"

namespace reader {
namespace {

constexpr int kHorizontalLimit = 80;
// The found text within a message line is drawn in this application palette
// entry (the menu's normal colour).
constexpr uint8_t kPalFoundText = 2;
// A mouse press answers on every row of a list but its last two (on 25
// lines, window rows 1..21 of the 23), whatever the terminal's height.
constexpr int kRowsDeafToClicks = 2;

// One cell more on each side puts the frame just outside the desktop, so the interior covers all
// of it: a desktop of 80 x 23 gets a window of 82 x 25.
tv::Rect Enlarged(tv::Rect r) {
  r.Grow(1, 1);
  return r;
}

}  // namespace

ListScroller::ListScroller(const tv::Rect& bounds, ReaderState& state, uint16_t mode,
                           tv::ScrollBar* horizontal, tv::ScrollBar* vertical)
    : View(bounds),
      state_(state),
      mode_(mode),
      horizontal_(horizontal),
      vertical_(vertical),
      limit_{kHorizontalLimit, state.RowCount[mode]} {
  // With ofFirstClick the press that selects the view also reaches it, so one click is enough to
  // open a row.
  SetOptions(options() | tv::ofSelectable | tv::ofFirstClick);
  SetGrowMode(tv::gfGrowHiX | tv::gfGrowHiY);
  // evMouseAuto repeats while the button is held, which keeps a message scrolling.
  SetEventMask(event_mask() | tv::evMouseAuto);
  UpdateScrollBars();
}

// Out-of-range targets are clamped, so callers may pass one step too far. With 60 columns x ends
// at 80 - 60 = 20; with 80 or more it stays 0. The bars are set even without a move, because the
// size may have changed.
void ListScroller::ScrollTo(int x, int y) {
  x = std::clamp(x, 0, std::max(0, limit_.x - size_.x));
  y = std::clamp(y, 0, std::max(0, limit_.y - size_.y));
  if (x != delta_.x || y != delta_.y) {
    delta_ = {x, y};
    DrawView();
  }
  UpdateScrollBars();
}

// Neither scrolls nor draws: an offset beyond the new limit stays until the next ScrollTo clamps
// it.
void ListScroller::SetRowLimit(int rows) {
  limit_.y = rows;
  UpdateScrollBars();
}

echo::ListExtent ListScroller::extent() const { return {state_.RowCount[mode_], size_.y}; }

echo::ListPosition ListScroller::position() const { return {state_.CurrentRow[mode_], delta_.y}; }

// The cursor can move without any scrolling, and ScrollTo draws only when the offset changes, so
// the view is drawn here as well. The cursor must not be negative, or the cast would wrap it to a
// large row.
void ListScroller::Place(echo::ListPosition p) {
  state_.CurrentRow[mode_] = static_cast<uint16_t>(p.cursor);
  ScrollTo(delta_.x, p.top);
  DrawView();
}

void ListScroller::MoveCursor(echo::ListPosition p) { Place(echo::KeepCursorInView(p, extent())); }

void ListScroller::ChangeBounds(const tv::Rect& bounds) {
  View::ChangeBounds(bounds);
  // A new height can leave the cursor on an edge of the view or outside it;
  // the view follows the cursor, never the other way round.
  int top = delta_.y;
  if (!IsMessageView()) top = echo::KeepCursorInView(position(), extent()).top;
  ScrollTo(delta_.x, top);
}

void ListScroller::UpdateScrollBars() {
  if (vertical_ != nullptr) {
    // The range ends at the last possible top row, not the last row: 100 rows in a view of 23 give
    // 0 to 77, with a page step of 22 so that one row stays in sight.
    vertical_->SetParams(delta_.y, 0, std::max(0, limit_.y - size_.y), std::max(1, size_.y - 1), 1);
  }
  if (horizontal_ != nullptr) {
    horizontal_->SetParams(delta_.x, 0, std::max(0, limit_.x - size_.x), std::max(1, size_.x - 1),
                           1);
  }
}

void ListScroller::Draw() {
  if (IsMessageView()) {
    DrawMessageLines();
  } else {
    DrawListRows();
  }
}

// Each view row is blanked first and its text written over it. An unpadded row therefore colours
// only its own text, while a padded one carries its colour to the right edge.
void ListScroller::DrawListRows() {
  const int count = state_.RowCount[mode_];
  const int cursor_row = state_.CurrentRow[mode_];
  const bool area_list = mode_ == vmAreaList;
  if (area_list) {
    // Done before the rows are read below, and only for the stretch that is in view.
    area_refresh_.Refresh(state_, static_cast<uint16_t>(delta_.y), static_cast<uint16_t>(size_.y));
  }
  const bool searching = state_.SearchActive;
  const uint8_t blank =
      GetAppColor(area_list ? echo::kPalEcholistNormal : echo::kPalMailUnreadNormal);
  const RowTable& rows = state_.RowTables[mode_];
  for (int y = 0; y < size_.y; ++y) {
    WriteChar(0, y, ' ', blank, size_.x);
    const int row = delta_.y + y;
    if (row >= count || row >= kRowTableSize) continue;
    const bool cursor = row == cursor_row;
    uint8_t entry;
    bool padded;
    if (area_list) {
      entry = echo::AreaRowPaletteEntry(cursor);
      padded = cursor;
    } else {
      const bool hit = searching && state_.SearchHit == row;
      // EntryStates holds kMaxEntries entries; a row beyond them is drawn as unread rather than
      // read past the array.
      const uint8_t st = row < kMaxEntries ? state_.EntryStates[row].State : esUnread;
      echo::RowLook look = echo::MessageRowLook(st, cursor, searching, hit);
      entry = look.palette;
      padded = look.padded;
    }
    const std::string& text = rows[row];
    // The test is needed because substr throws when it starts beyond the end, as it would for a
    // short row scrolled far to the right.
    std::string visible = static_cast<std::size_t>(delta_.x) < text.size()
                              ? text.substr(delta_.x, size_.x)
                              : std::string();
    if (padded) visible.resize(size_.x, ' ');
    WriteStr(0, y, visible, GetAppColor(entry));
  }
  // The window's title lies on its frame, beyond the desktop: an empty
  // message list says on its first row what it is, so that the user does
  // not face a blank screen.
  if (count == 0 && !area_list && size_.y > 0) {
    const std::string title = echo::MessageListTitle(0);
    const int width = static_cast<int>(title.size());
    // Centred by whole columns: the 20 characters of "0 messages available" on 80 columns start at
    // (80 - 20) / 2 = 30. A view narrower than the title starts at 0.
    WriteStr(std::max(0, (size_.x - width) / 2), 0, title, blank);
  }
}

void ListScroller::DrawMessageLines() {
  const int count = state_.RowCount[mode_];
  const RowTable& lines = state_.RowTables[mode_];
  const uint8_t header = GetAppColor(echo::kPalTextHeader);
  const uint8_t normal = GetAppColor(echo::kPalTextNormal);
  const bool utf8 = echo::RowsAreUtf8(state_.RowCharset[mode_]);
  for (int y = 0; y < size_.y; ++y) {
    const bool is_header = y < static_cast<int>(echo::kHeaderLineCount);
    const int line = is_header ? y : delta_.y + y;
    WriteChar(0, y, ' ', is_header ? header : normal, size_.x);
    if (line >= count || line >= kRowTableSize) continue;
    const std::string& text = lines[line];
    if (utf8) {
      DrawUtf8MessageLine(y, line, text, is_header ? std::optional<uint8_t>(header) : std::nullopt);
      continue;
    }
    if (is_header) {
      if (static_cast<std::size_t>(delta_.x) < text.size()) {
        WriteStr(0, y, std::string_view(text).substr(delta_.x, size_.x), header);
      }
      continue;
    }
    const uint8_t kind = line < kMaxLines ? state_.LineKind[line] : lkNormal;
    const std::string_view shown = std::string_view(text).substr(0, size_.x);
    WriteStr(0, y, shown, GetAppColor(echo::MessageLinePaletteEntry(kind, state_.SearchActive)));
    // The hit is drawn over the finished line. Its start can serve as a column because the line is
    // shown from its first byte: start 9 and length 6 colour columns 9 to 14. A hit beyond the
    // right edge is skipped, and one that crosses it is cut by substr.
    if (std::optional<echo::FoundText> found = echo::FoundTextIn(state_, line)) {
      if (found->start < shown.size()) {
        WriteStr(static_cast<int>(found->start), y, shown.substr(found->start, found->length),
                 GetAppColor(kPalFoundText));
      }
    }
  }
}

// A UTF-8 row by display columns; the found text is drawn over it from the
// column where its first character stands.
void ListScroller::DrawUtf8MessageLine(int y, int line, std::string_view row,
                                       std::optional<uint8_t> header_color) {
  // One buffer serves row after row, so its content holds only until the next row is decoded.
  std::u32string& text = row_characters_;
  echo::DecodeUtf8RowInto(row, text);
  if (header_color) {
    // A negative start shifts by display columns; cutting delta_.x characters off the text would
    // go wrong with wide ones.
    WriteText(-delta_.x, y, text, *header_color);
    return;
  }
  const uint8_t kind = line < kMaxLines ? state_.LineKind[line] : lkNormal;
  WriteText(0, y, text, GetAppColor(echo::MessageLinePaletteEntry(kind, state_.SearchActive)));
  if (std::optional<echo::FoundText> found = echo::FoundTextIn(state_, line)) {
    if (found->start < text.size()) {
      const std::u32string_view all(text);
      // The start of the hit counts characters, not columns: after two characters of double width
      // it is 2, but the hit stands in column 4.
      const int column = tv::TextWidth(all.substr(0, found->start));
      WriteText(column, y, all.substr(found->start, found->length), GetAppColor(kPalFoundText));
    }
  }
}

// Every key that arrives here is cleared, even one without a meaning, so it goes no further. A
// mouse press outside the view is left as it is, while one inside is cleared even when no row
// answers.
void ListScroller::HandleEvent(tv::Event& event) {
  View::HandleEvent(event);
  if (event.what == tv::evKeyDown) {
    if (IsMessageView()) {
      HandleMessageKey(event);
    } else {
      HandleListKey(event);
    }
    ClearEvent(event);
    return;
  }
  if (event.what == tv::evMouseDown || event.what == tv::evMouseAuto) {
    const tv::Point local = MakeLocal(event.where);
    if (!GetExtent().Contains(local)) return;
    if (IsMessageView()) {
      // Window row = view row + 1: the frame's row lies above the view.
      const echo::MessageScroll scroll = echo::MouseScroll(local.y + 1);
      ScrollTo(delta_.x, echo::ScrollMessage(delta_.y, {state_.RowCount[mode_], size_.y}, scroll));
    } else if (event.what == tv::evMouseDown && local.y < size_.y - kRowsDeafToClicks) {
      if (auto row = echo::RowAtViewRow(position(), extent(), local.y)) {
        // The cursor has to move first, since the event posted next names the view but not the
        // row.
        MoveCursor({*row, delta_.y});
        OpenCursorRow();
      }
    }
    ClearEvent(event);
  }
}

// Posts the request rather than opening anything itself, so the opening happens after the current
// event is handled. An empty list posts nothing, because its cursor row 0 does not exist.
void ListScroller::OpenCursorRow() {
  uint16_t broadcast = mode_ == vmAreaList   ? cmOpenArea
                       : mode_ == vmEchoList ? cmOpenEchoMessage
                                             : cmOpenNetmailMessage;
  if (state_.RowCount[mode_] == 0) return;
  if (tv::Program* p = program()) p->PutEvent(tv::Event::Broadcast(broadcast, this));
}

// The keys that move the cursor only compute a new position, and the shared MoveCursor at the end
// applies it. Enter, Down and the sideways keys return before that; Down is posted as cmNextRow
// instead of being moved here.
void ListScroller::HandleListKey(tv::Event& event) {
  const echo::ListExtent extent = this->extent();
  const echo::ListPosition p = position();
  echo::ListPosition next = p;
  switch (event.key_code) {
    case tv::kbEnter:
      OpenCursorRow();
      return;
    case tv::kbDown:
      if (tv::Program* prog = program()) prog->PutEvent(tv::Event::Broadcast(cmNextRow, this));
      return;
    case tv::kbUp:
      next = echo::MoveUp(p, extent);
      break;
    case tv::kbPgDn:
      next = echo::PageDown(p, extent);
      break;
    case tv::kbPgUp:
      next = echo::PageUp(p, extent);
      break;
    case tv::kbCtrlPgDn:
      next = echo::MoveToEnd(p, extent);
      break;
    case tv::kbCtrlPgUp:
      next = echo::MoveToStart(p, extent);
      break;
    case tv::kbLeft:
    case tv::kbRight:
    case tv::kbHome:
    case tv::kbEnd:
      // The area list has no horizontal scroll bar and does not scroll sideways.
      if (horizontal_ == nullptr) return;
      if (event.key_code == tv::kbLeft) ScrollTo(delta_.x - 1, delta_.y);
      if (event.key_code == tv::kbRight) ScrollTo(delta_.x + 1, delta_.y);
      if (event.key_code == tv::kbHome) ScrollTo(0, delta_.y);
      // limit_.x is deliberately too far: ScrollTo clamps it to the last offset that still fills
      // the view.
      if (event.key_code == tv::kbEnd) ScrollTo(limit_.x, delta_.y);
      return;
    default:
      return;
  }
  MoveCursor(next);
}

// Up, Down and the page keys scroll the text. Left and Right leave this message by a posted
// command: along the replies in echomail, to the neighbouring message in netmail.
void ListScroller::HandleMessageKey(tv::Event& event) {
  const echo::ListExtent extent = this->extent();
  const bool echo_mode = mode_ == vmEchoMessage;
  auto scroll = [&](echo::MessageScroll s) {
    ScrollTo(delta_.x, echo::ScrollMessage(delta_.y, extent, s));
  };
  switch (event.key_code) {
    case tv::kbDown:
      scroll(echo::MessageScroll::kLineDown);
      break;
    case tv::kbUp:
      scroll(echo::MessageScroll::kLineUp);
      break;
    case tv::kbPgDn:
    case tv::kbEnter:
      scroll(echo::MessageScroll::kPageDown);
      break;
    case tv::kbPgUp:
      scroll(echo::MessageScroll::kPageUp);
      break;
    case tv::kbCtrlPgDn:
      scroll(echo::MessageScroll::kEnd);
      break;
    case tv::kbCtrlPgUp:
      scroll(echo::MessageScroll::kStart);
      break;
    case tv::kbRight:
    case tv::kbLeft: {
      const bool next = event.key_code == tv::kbRight;
      const uint16_t command =
          echo_mode ? (next ? cmNextReply : cmPrevReply) : (next ? cmNextNetmail : cmPrevNetmail);
      if (tv::Program* p = program()) p->PutEvent(tv::Event::Command(command, this));
      break;
    }
    default:
      break;
  }
}

ListWindow::ListWindow(const tv::Rect& desktop_area, std::string title, int number,
                       ReaderState& state, uint16_t mode)
    : Window(Enlarged(desktop_area), std::move(title), number) {
  // The window keeps filling the desktop when the terminal changes size.
  SetGrowMode(tv::gfGrowHiX | tv::gfGrowHiY);
  // The bars come before the scroller, whose constructor takes their pointers and sets their
  // ranges at once.
  tv::ScrollBar* vertical = StandardScrollBar(tv::sbVertical);
  tv::ScrollBar* horizontal = nullptr;
  // Other modes keep a null pointer here, which UpdateScrollBars skips and HandleListKey takes as
  // a sign to ignore the sideways keys.
  if (mode == vmEchoList || mode == vmNetmailList) horizontal = StandardScrollBar(tv::sbHorizontal);
  scroller_ = Insert(std::make_unique<ListScroller>(Interior(), state, mode, horizontal, vertical));
  scroller_->Select();
}

}  // namespace reader
