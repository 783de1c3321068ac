/*
 * Keeps a focused and a top index over a range of items whose texts a derived class supplies.
 * Keys, clicks, bar changes and new sizes end in FocusItem, which clamps the index, scrolls it
 * into view, sets the bar and redraws. The bar link runs both ways: its broadcasts come back
 * through HandleEvent as a new focus.
 */
#include "platform/tv/list_viewer.h"

#include <algorithm>

#include "platform/tv/group.h"
#include "platform/tv/scroll_bar.h"

namespace tv {
namespace {

// Active and inactive lists share entry 26, so they look alike.
constexpr uint8_t kPalette[] = {26, 26, 27, 28, 29};

}  // namespace

ListViewer::ListViewer(const Rect& bounds, ScrollBar* v_bar) : View(bounds), v_bar_(v_bar) {
  options_ |= ofSelectable | ofFirstClick;
  event_mask_ |= evBroadcast;
}

void ListViewer::UpdateBar() {
  if (v_bar_ != nullptr) {
    // The bar's value is an item index, so its maximum is range - 1, or 0 for an empty list. The
    // page step leaves one row of the old page in view.
    v_bar_->SetParams(focused_, 0, std::max(range_ - 1, 0), std::max(size_.y - 1, 1), 1);
  }
}

void ListViewer::SetRange(int range) {
  range_ = std::max(range, 0);
  focused_ = std::clamp(focused_, 0, std::max(range_ - 1, 0));
  top_item_ = std::clamp(top_item_, 0, std::max(range_ - 1, 0));
  UpdateBar();
  FocusItem(focused_);
  DrawView();
}

void ListViewer::FocusItem(int item) {
  // An empty list keeps focus 0 although there is no item 0, so code using the index must check
  // the range.
  focused_ = std::clamp(item, 0, std::max(range_ - 1, 0));
  if (focused_ < top_item_) top_item_ = focused_;
  // With 5 rows and top 0, item 5 gives top 1. Without the height test, a view of no rows would
  // get a top beyond its focus.
  if (size_.y > 0 && focused_ >= top_item_ + size_.y) top_item_ = focused_ - size_.y + 1;
  UpdateBar();
  SetCursor(1, focused_ - top_item_);
  DrawView();
}

void ListViewer::SelectItem(int) { Message(owner_, evBroadcast, cmListItemSelected, this); }

void ListViewer::Draw() {
  const bool active = GetState(sfSelected) && GetState(sfActive);
  const uint8_t normal = active ? GetColor(1) : GetColor(2);
  const uint8_t focused_color = GetColor(3);
  const uint8_t selected_color = GetColor(4);
  for (int y = 0; y < size_.y; ++y) {
    const int item = top_item_ + y;
    uint8_t color = normal;
    if (item < range_) {
      // Without the focus, the default IsSelected still marks this item, in the selected colour.
      if (item == focused_ && GetState(sfFocused)) {
        color = focused_color;
      } else if (IsSelected(item)) {
        color = selected_color;
      }
    }
    DrawBuffer b(size_.x);
    b.MoveChar(0, ' ', color, size_.x);
    if (item < range_) b.MoveStr(1, GetText(item, std::max(size_.x - 1, 0)), color);
    WriteLine(0, y, size_.x, 1, b);
  }
}

void ListViewer::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      const int item = top_item_ + MakeLocal(event.where).y;
      // A click below the last item is used up but moves nothing.
      if (item < range_) {
        FocusItem(item);
        if (event.double_click) SelectItem(focused_);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      // The key is left uncleared, so other views can still use it.
      if (!GetState(sfFocused)) return;
      const int page = std::max(size_.y - 1, 1);
      int to = focused_;
      switch (event.key_code) {
        case kbUp:
          // Targets may fall outside the range here; FocusItem clamps them, for example -1 to 0.
          to = focused_ - 1;
          break;
        case kbDown:
          to = focused_ + 1;
          break;
        case kbPgUp:
          to = focused_ - page;
          break;
        case kbPgDn:
          to = focused_ + page;
          break;
        case kbHome:
          to = top_item_;
          break;
        case kbEnd:
          to = top_item_ + size_.y - 1;
          break;
        case kbCtrlPgUp:
          to = 0;
          break;
        case kbCtrlPgDn:
          to = range_ - 1;
          break;
        default:
          // Keys not handled here return uncleared, which lets Enter and Esc reach the dialog.
          if (event.char_code() == ' ' && event.key_code != kbAltSpace && range_ > 0) {
            SelectItem(focused_);
            ClearEvent(event);
          }
          return;
      }
      FocusItem(to);
      ClearEvent(event);
      break;
    }
    case evBroadcast:
      // The comparison with the focus ends the echo when UpdateBar itself has changed the bar. The
      // null test is needed because a broadcast without info would equal a missing bar.
      if (event.command == cmScrollBarChanged && event.info == v_bar_ && v_bar_ != nullptr &&
          v_bar_->value() != focused_) {
        FocusItem(v_bar_->value());
      }
      break;
    default:
      break;
  }
}

void ListViewer::SetState(uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if (flags & (sfSelected | sfActive | sfFocused)) DrawView();
}

void ListViewer::ChangeBounds(const Rect& bounds) {
  View::ChangeBounds(bounds);
  // The page step depends on the height, and a shorter view may have to scroll to keep the focus
  // visible.
  UpdateBar();
  FocusItem(focused_);
}

PaletteView ListViewer::GetPalette() const { return kPalette; }

}  // namespace tv
