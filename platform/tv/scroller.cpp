/*
 * Keeps the offset of a view onto a larger area in step with its scroll bars, in both directions.
 * SetLimit, ScrollTo and ChangeBounds limit the offset in UpdateBars and push it to the bars. A
 * bar moved by the user broadcasts its change, which HandleEvent passes to ScrollDraw to fetch the
 * offset back.
 */
#include "platform/tv/scroller.h"

#include <algorithm>

#include "platform/tv/scroll_bar.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {6, 7};

}  // namespace

Scroller::Scroller(const Rect& bounds, ScrollBar* h_bar, ScrollBar* v_bar)
    : View(bounds), h_bar_(h_bar), v_bar_(v_bar) {
  options_ |= ofSelectable;
  event_mask_ |= evBroadcast;
  grow_mode_ = gfGrowHiX | gfGrowHiY;
}

void Scroller::UpdateBars() {
  // The largest offset leaves the view full: limit 100 and width 30 give 70. An area smaller than
  // the view gives 0.
  const int max_x = std::max(limit_.x - size_.x, 0);
  const int max_y = std::max(limit_.y - size_.y, 0);
  const Point d{std::clamp(delta_.x, 0, max_x), std::clamp(delta_.y, 0, max_y)};
  // The bars report their changes back; they are ignored until both bars
  // have their new values.
  updating_bars_ = true;
  // A page is one cell less than the view, so one column stays in sight, but never less than 1.
  if (h_bar_ != nullptr) h_bar_->SetParams(d.x, 0, max_x, std::max(size_.x - 1, 1), 1);
  if (v_bar_ != nullptr) v_bar_->SetParams(d.y, 0, max_y, std::max(size_.y - 1, 1), 1);
  updating_bars_ = false;
  delta_ = d;
}

void Scroller::SetLimit(int x, int y) {
  limit_ = {std::max(x, 0), std::max(y, 0)};
  UpdateBars();
  DrawView();
}

void Scroller::ScrollTo(int x, int y) {
  const Point before = delta_;
  delta_ = {x, y};
  UpdateBars();
  // Compared after limiting, so a request beyond the end redraws nothing when the view is already
  // there.
  if (delta_ != before) DrawView();
}

void Scroller::ChangeBounds(const Rect& bounds) {
  View::ChangeBounds(bounds);
  // A larger view lowers the largest offset: with limit 100 and delta 70, growing from 30 to 40
  // columns pulls delta back to 60.
  UpdateBars();
}

void Scroller::ScrollDraw() {
  if (updating_bars_) return;
  Point d = delta_;
  if (h_bar_ != nullptr) d.x = h_bar_->value();
  if (v_bar_ != nullptr) d.y = v_bar_->value();
  if (d != delta_) {
    delta_ = d;
    DrawView();
  }
}

void Scroller::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evBroadcast && event.command == cmScrollBarChanged &&
      (event.info == h_bar_ || event.info == v_bar_) && event.info != nullptr) {
    ScrollDraw();
  }
}

void Scroller::SetState(uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if (flags & (sfActive | sfSelected)) DrawView();
}

PaletteView Scroller::GetPalette() const { return kPalette; }

}  // namespace tv
