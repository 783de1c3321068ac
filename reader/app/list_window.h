#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tv/scroll_bar.h"
#include "platform/tv/view.h"
#include "platform/tv/window.h"
#include "reader/common/reader_state.h"
#include "reader/echo/area_rows.h"
#include "reader/echo/list_navigation.h"

namespace reader {

// The list view all five view modes share: the area list, the message
// lists and the message views, each drawn from its row table in
// ReaderState. The cursor is CurrentRow of the view's mode; the view keeps
// the scroll position. Drawing never moves the cursor: the row a command
// acts on stays the row the user chose, whatever is drawn over the list or
// however the terminal changes size meanwhile.
class ListScroller : public tv::View {
 public:
  ListScroller(const tv::Rect& bounds, ReaderState& state, uint16_t mode,
               tv::ScrollBar* horizontal, tv::ScrollBar* vertical);

  uint16_t mode() const { return mode_; }
  tv::Point delta() const { return delta_; }
  // The list's rows and visible height, for the navigation rules.
  echo::ListExtent extent() const;
  echo::ListPosition position() const;
  // Scrolls to (x, y), kept within the limits.
  void ScrollTo(int x, int y);
  // A new vertical scroll limit, for a list that grew after the window was
  // made.
  void SetRowLimit(int rows);
  // Puts the cursor on `p.cursor` and the top row at `p.top`, as given.
  void Place(echo::ListPosition p);
  // As Place, then scrolls so that the cursor keeps off the first and last
  // visible rows (echo::KeepCursorInView): for a list that is on screen.
  void MoveCursor(echo::ListPosition p);
  // The area list rebuilds its rows (and so its counts) on its next draw.
  void InvalidateAreaRows() { area_refresh_.Invalidate(); }

  void Draw() override;
  void HandleEvent(tv::Event& event) override;
  void ChangeBounds(const tv::Rect& bounds) override;

 private:
  bool IsMessageView() const { return mode_ == vmEchoMessage || mode_ == vmNetmailMessage; }
  void DrawListRows();
  void DrawMessageLines();
  void DrawUtf8MessageLine(int y, int line, std::string_view row,
                           std::optional<uint8_t> header_color);
  void HandleListKey(tv::Event& event);
  void HandleMessageKey(tv::Event& event);
  void OpenCursorRow();
  void UpdateScrollBars();

  ReaderState& state_;
  uint16_t mode_;
  tv::ScrollBar* horizontal_;
  tv::ScrollBar* vertical_;
  tv::Point delta_;
  tv::Point limit_;
  echo::AreaRowRefresh area_refresh_;
  std::u32string row_characters_;  // a UTF-8 message row being drawn
};

// The full-screen window of a view mode: its frame lies one character
// beyond the desktop on every side, so that its interior is exactly the
// desktop; zooming switches to bounds of exactly the desktop (frame shown).
class ListWindow : public tv::Window {
 public:
  // `desktop_area` is the interior, in desktop coordinates.
  ListWindow(const tv::Rect& desktop_area, std::string title, int number, ReaderState& state,
             uint16_t mode);

  ListScroller* scroller() const { return scroller_; }

 private:
  ListScroller* scroller_ = nullptr;
};

}  // namespace reader
