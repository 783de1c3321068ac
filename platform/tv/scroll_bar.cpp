/*
 * Holds a value within a range, shows it as an indicator between two arrows, and turns clicks,
 * drags and keys into new values. Every change of value, range or step goes through SetParams,
 * which limits the value, redraws the bar and then reports a new value through ScrollDraw. The
 * owner therefore reads the new value while it handles the broadcast. Draw and PartAt both rely on
 * IndicatorPos, so a click is judged against the same layout that is on the screen.
 */
#include "platform/tv/scroll_bar.h"

#include <algorithm>

#include "platform/tv/group.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {4, 5, 5};
constexpr uint8_t kUp = 0x1E, kDown = 0x1F, kLeft = 0x11, kRight = 0x10;
constexpr uint8_t kPage = 0xB1, kIndicator = 0xFE;

}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
  // A vertical bar moves both its left and right edges with the owner, so it stays one column
  // wide; vertical() depends on that width.
  grow_mode_ =
      vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

void ScrollBar::SetParams(int value, int min, int max, int page_step, int arrow_step) {
  // Raised first because std::clamp needs min <= max.
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  const bool value_changed = value != value_;
  if (value_changed || min != min_ || max != max_) {
    value_ = value;
    min_ = min;
    max_ = max;
    DrawView();
    // Only a new value is broadcast; a new range alone just redraws. The steps below are not
    // visible, so they need no redraw.
    if (value_changed) ScrollDraw();
  }
  page_step_ = page_step;
  arrow_step_ = arrow_step;
}

void ScrollBar::SetValue(int value) { SetParams(value, min_, max_, page_step_, arrow_step_); }
void ScrollBar::SetRange(int min, int max) { SetParams(value_, min, max, page_step_, arrow_step_); }
void ScrollBar::SetStep(int page_step, int arrow_step) {
  SetParams(value_, min_, max_, page_step, arrow_step);
}

int ScrollBar::IndicatorPos() const {
  // The indicator has room + 1 places between the arrows. With length 10 and range 0..100, room is
  // 7 and the places are cells 1..8; value 50 gives 1 + (350 + 50) / 100 = 5. Adding half the
  // range rounds to the nearest cell.
  const int room = Length() - 3;
  // An empty range would divide by zero below.
  if (max_ == min_ || room <= 0) return 1;
  return 1 + (room * (value_ - min_) + (max_ - min_) / 2) / (max_ - min_);
}

void ScrollBar::Draw() {
  const int n = Length();
  DrawBuffer b(n);
  b.MoveChar(0, vertical() ? kUp : kLeft, GetColor(2), 1);
  b.MoveChar(1, kPage, GetColor(1), n - 2);
  b.MoveChar(n - 1, vertical() ? kDown : kRight, GetColor(2), 1);
  // In a bar of two cells IndicatorPos gives 1, which is the forward arrow, so the indicator is
  // left out.
  if (n > 2) b.MoveChar(IndicatorPos(), kIndicator, GetColor(3), 1);
  if (vertical()) {
    // The buffer is a horizontal strip, so a vertical bar writes it out one cell per row.
    for (int y = 0; y < n; ++y) WriteChar(0, y, b[y].ch, b[y].attr, 1);
  } else {
    WriteLine(0, 0, n, 1, b);
  }
}

ScrollBar::Part ScrollBar::PartAt(Point local) const {
  if (!GetExtent().Contains(local)) return Part::kNone;
  const int p = vertical() ? local.y : local.x;
  // The arrows are tested before the indicator, since in a two-cell bar both fall on cell 1 and
  // only the arrow is drawn.
  if (p == 0) return Part::kArrowBack;
  if (p == Length() - 1) return Part::kArrowForward;
  const int ind = IndicatorPos();
  if (p == ind) return Part::kIndicator;
  return p < ind ? Part::kPageBack : Part::kPageForward;
}

int ScrollBar::StepFor(Part part) const {
  switch (part) {
    case Part::kArrowBack:
      return -arrow_step_;
    case Part::kArrowForward:
      return arrow_step_;
    case Part::kPageBack:
      return -page_step_;
    case Part::kPageForward:
      return page_step_;
    default:
      return 0;
  }
}

void ScrollBar::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evMouseDown) {
    // Sent before the value moves, and even when it will not move, so the owner hears of the click
    // ahead of any cmScrollBarChanged.
    Message(owner_, evBroadcast, cmScrollBarClicked, this);
    const Part part = PartAt(MakeLocal(event.where));
    if (part == Part::kIndicator) {
      const int room = Length() - 3;
      Event e = event;
      while (MouseEvent(e, evMouseMove | evMouseAuto)) {
        // A bar of three cells has an indicator but no room to drag it. The loop still takes the
        // events of the drag, without dividing by zero.
        if (room <= 0) continue;
        const Point l = MakeLocal(e.where);
        const int p = std::clamp((vertical() ? l.y : l.x) - 1, 0, room);
        // The inverse of IndicatorPos, also rounded: with length 10 and range 0..100, cell 5 gives
        // p = 4 and (400 + 3) / 7 = 57, which is drawn at cell 5 again.
        SetValue(min_ + (p * (max_ - min_) + room / 2) / room);
      }
    } else if (part != Part::kNone) {
      // Steps once, then again on every repeat while the button is held
      // over the same part.
      SetValue(value_ + StepFor(part));
      Event e = event;
      while (MouseEvent(e, evMouseAuto)) {
        // The part is worked out anew each time, so paging pauses once the indicator reaches the
        // pointer.
        if (PartAt(MakeLocal(e.where)) == part) SetValue(value_ + StepFor(part));
      }
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown || !GetState(sfVisible)) return;
  // May leave the range in the switch below; SetValue brings it back. Keys that are not bound
  // return early and leave the event for other views.
  int v = value_;
  if (vertical()) {
    switch (event.key_code) {
      case kbUp:
        v -= arrow_step_;
        break;
      case kbDown:
        v += arrow_step_;
        break;
      case kbPgUp:
        v -= page_step_;
        break;
      case kbPgDn:
        v += page_step_;
        break;
      case kbCtrlPgUp:
        v = min_;
        break;
      case kbCtrlPgDn:
        v = max_;
        break;
      default:
        return;
    }
  } else {
    switch (event.key_code) {
      case kbLeft:
        v -= arrow_step_;
        break;
      case kbRight:
        v += arrow_step_;
        break;
      case kbCtrlLeft:
        v -= page_step_;
        break;
      case kbCtrlRight:
        v += page_step_;
        break;
      case kbHome:
        v = min_;
        break;
      case kbEnd:
        v = max_;
        break;
      default:
        return;
    }
  }
  Message(owner_, evBroadcast, cmScrollBarClicked, this);
  SetValue(v);
  ClearEvent(event);
}

PaletteView ScrollBar::GetPalette() const { return kPalette; }

void ScrollBar::ScrollDraw() { Message(owner_, evBroadcast, cmScrollBarChanged, this); }

}  // namespace tv
