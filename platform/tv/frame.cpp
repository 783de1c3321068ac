/*
 * Paints a window's border with its title, number and icons, and turns mouse presses on that
 * border into commands or drags. Draw and HandleEvent share the icon columns, so what is drawn and
 * what can be clicked must change together. Close and zoom are only posted as commands, while
 * resizing and moving run their own loop inside HandleEvent until MouseEvent returns false. During
 * such a loop the window carries sfDragging, which Draw reads back through the owner.
 */
#include "platform/tv/frame.h"

#include <algorithm>
#include <string>

#include "platform/tv/group.h"
#include "platform/tv/window.h"

namespace tv {
namespace {

struct Lines {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr Lines kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr Lines kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
  grow_mode_ = gfGrowHiX | gfGrowHiY;
  // Group::Deliver passes on only event classes found in the view's mask, so broadcasts have to be
  // added to it.
  event_mask_ |= evBroadcast;
}

void Frame::Draw() {
  const int w = size_.x;
  const int h = size_.y;
  const bool active = owner_ != nullptr && owner_->GetState(sfActive);
  const bool dragging = owner_ != nullptr && owner_->GetState(sfDragging);
  const uint8_t frame_attr = (active || dragging) ? GetColor(2) : GetColor(1);
  const uint8_t icon_attr = GetColor(3);
  // A dragged window keeps the active colour but gets single lines, and its icons are hidden
  // below.
  const Lines& l = active && !dragging ? kDouble : kSingle;

  DrawBuffer b(w);
  b.MoveChar(0, l.vertical, frame_attr, 1);
  b.MoveChar(1, ' ', frame_attr, w - 2);
  b.MoveChar(w - 1, l.vertical, frame_attr, 1);
  WriteLine(0, 1, w, h - 2, b);

  b.MoveChar(0, l.bottom_left, frame_attr, 1);
  b.MoveChar(1, l.horizontal, frame_attr, w - 2);
  b.MoveChar(w - 1, l.bottom_right, frame_attr, 1);
  WriteLine(0, h - 1, w, 1, b);

  b.MoveChar(0, l.top_left, frame_attr, 1);
  b.MoveChar(1, l.horizontal, frame_attr, w - 2);
  b.MoveChar(w - 1, l.top_right, frame_attr, 1);

  auto* window = dynamic_cast<Window*>(owner_);
  if (window != nullptr) {
    const bool show_icons = active && !dragging;
    // The number ends just left of right_end, which moves left when the zoom icon is there. With w
    // = 30 the icon starts at column 25, right_end is 24 and a one-digit number lands in column
    // 23; without the icon it lands in column 27.
    int right_end = w - 2;
    if (show_icons && (window->flags() & wfZoom)) {
      const int x = ZoomIconX();
      b.MoveChar(x, '[', frame_attr, 1);
      b.MoveChar(x + 1, window->IsZoomed() ? 0x12 : 0x18, icon_attr, 1);
      b.MoveChar(x + 2, ']', frame_attr, 1);
      right_end = x - 1;
    }
    if (show_icons && (window->flags() & wfClose)) {
      b.MoveChar(kCloseIconX, '[', frame_attr, 1);
      b.MoveChar(kCloseIconX + 1, 0xFE, icon_attr, 1);
      b.MoveChar(kCloseIconX + 2, ']', frame_attr, 1);
    }
    if (window->number() != wnNoNumber && window->number() < 10) {
      const std::string n = std::to_string(window->number());
      b.MoveStr(right_end - static_cast<int>(n.size()), n, frame_attr);
    }
    std::string title = window->title();
    if (!title.empty()) {
      // At a width of 10 or less there is no room and the title is left out.
      const int room = w - 10;
      if (room > 0 && static_cast<int>(title.size()) > room) title.resize(room);
      if (room > 0) {
        const std::string shown = " " + title + " ";
        b.MoveStr((w - static_cast<int>(shown.size())) / 2, shown, frame_attr);
      }
    }
  }
  WriteLine(0, 0, w, 1, b);
}

void Frame::HandleEvent(Event& event) {
  View::HandleEvent(event);
  auto* window = dynamic_cast<Window*>(owner_);
  if (window == nullptr || event.what != evMouseDown) return;
  const Point p = MakeLocal(event.where);
  if ((window->flags() & wfGrow) && p.x >= size_.x - 2 && p.y == size_.y - 1) {
    // Drag the bottom-right corner to resize.
    const Point start = event.where;
    // Each step starts again from the bounds and mouse position at the press, so motion swallowed
    // by the minimum size is not lost when the mouse comes back.
    const Rect bounds = window->GetBounds();
    window->SetState(sfDragging, true);
    Event e = event;
    bool moving = true;
    while (moving) {
      moving = MouseEvent(e, evMouseMove | evMouseAuto);
      const Point d = e.where - start;
      Rect r = bounds;
      r.b.x = std::max(bounds.b.x + d.x, bounds.a.x + Window::kMinSize.x);
      r.b.y = std::max(bounds.b.y + d.y, bounds.a.y + Window::kMinSize.y);
      window->ChangeBounds(r);
    }
    window->SetState(sfDragging, false);
    ClearEvent(event);
    return;
  }
  if (p.y != 0) return;
  const bool active = window->GetState(sfActive);
  // The icons are drawn only on an active window, so they react only there.
  if (active && (window->flags() & wfClose) && p.x >= kCloseIconX && p.x <= kCloseIconX + 2) {
    PutEvent(Event::Command(cmClose, window));
    ClearEvent(event);
    return;
  }
  // A double click anywhere on the top line zooms too, except on an active close icon, which was
  // tested first.
  if (active && (window->flags() & wfZoom) &&
      ((p.x >= ZoomIconX() && p.x <= ZoomIconX() + 2) || event.double_click)) {
    PutEvent(Event::Command(cmZoom, window));
    ClearEvent(event);
    return;
  }
  if (window->flags() & wfMove) {
    // Drag by the title line until the button is released.
    const Point start = event.where;
    const Point origin = window->origin();
    window->SetState(sfDragging, true);
    Event e = event;
    bool moving = true;
    while (moving) {
      moving = MouseEvent(e, evMouseMove | evMouseAuto);
      const Point d = e.where - start;
      // Only y is limited, which keeps the title line inside the owner: a height of 23 allows rows
      // 0 to 22. The inner max keeps the clamp's limits in order when the owner has no height.
      int y = origin.y + d.y;
      if (window->owner() != nullptr)
        y = std::clamp(y, 0, std::max(window->owner()->size().y - 1, 0));
      window->MoveTo(origin.x + d.x, y);
    }
    window->SetState(sfDragging, false);
    ClearEvent(event);
  }
}

}  // namespace tv
