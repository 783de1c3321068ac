/*
 * Two small read-outs, a number and a clock, that cache the value they last showed. Update fetches
 * a new value and asks for a redraw only if it differs, and Draw paints the cached one without
 * asking the source again.
 */
#include "platform/tv/gadgets.h"

#include <cstdio>

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {2};

void DrawRightAligned(View& view, const std::string& text) {
  const int w = view.size().x;
  DrawBuffer b(w);
  const uint8_t color = view.GetColor(1);
  b.MoveChar(0, ' ', color, w);
  const int len = static_cast<int>(text.size());
  // Too long a text keeps its right end.
  if (len > w) {
    // With w = 9, the ten characters "1234567890" are shown as "234567890".
    b.MoveStr(0, text.substr(len - w), color);
  } else {
    b.MoveStr(w - len, text, color);
  }
  view.WriteLine(0, 0, w, view.size().y, b);
}

}  // namespace

// Both gadgets keep their distance from the right edge when the program
// changes size.
HeapView::HeapView(const Rect& bounds, std::function<int64_t()> source)
    : View(bounds), source_(std::move(source)), shown_(source_ ? source_() : 0) {
  // The initialiser above can already call source_ because the class declares it before shown_. An
  // empty source counts as 0.
  SetGrowMode(gfGrowLoX | gfGrowHiX);
}

void HeapView::Update() {
  const int64_t v = source_ ? source_() : 0;
  if (v != shown_) {
    shown_ = v;
    DrawView();
  }
}

void HeapView::Draw() { DrawRightAligned(*this, std::to_string(shown_)); }

PaletteView HeapView::GetPalette() const { return kPalette; }

ClockView::ClockView(const Rect& bounds, const os::Clock& clock)
    : View(bounds), clock_(clock), shown_(Format(clock.Now())) {
  SetGrowMode(gfGrowLoX | gfGrowHiX);
}

std::string ClockView::Format(const os::LocalTime& t) {
  char buf[16];
  // The remainders hold each non-negative field to two digits, so the text is eight characters
  // long.
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buf;
}

void ClockView::Update() {
  std::string now = Format(clock_.Now());
  if (now != shown_) {
    shown_ = std::move(now);
    DrawView();
  }
}

void ClockView::Draw() { DrawRightAligned(*this, shown_); }

PaletteView ClockView::GetPalette() const { return kPalette; }

Rect HeapViewBounds(const Rect& extent) {
  Rect r = extent;
  // For an extent of 0 to 80, b.x goes to 79, a.x to 59 and b.x then to 68; the right edge is
  // exclusive.
  r.b.x -= 1;
  r.a.x = r.b.x - 20;
  r.b.x = r.a.x + 9;
  r.b.y = r.a.y + 1;
  return r;
}

Rect ClockViewBounds(const Rect& extent) {
  Rect r = extent;
  r.b.x -= 1;
  r.a.x = r.b.x - 9;
  r.b.y = r.a.y + 1;
  return r;
}

}  // namespace tv
