#include "platform/tv/desktop.h"

namespace tv {

Background::Background(const Rect& bounds, uint8_t pattern) : View(bounds), pattern_(pattern) {
  grow_mode_ = gfGrowHiX | gfGrowHiY;
}

void Background::Draw() {
  DrawBuffer b(size_.x);
  b.MoveChar(0, pattern_, GetColor(1), size_.x);
  WriteLine(0, 0, size_.x, size_.y, b);
}

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  grow_mode_ = gfGrowHiX | gfGrowHiY;
  options_ |= ofSelectable;
  background_ = Insert(std::make_unique<Background>(GetExtent(), kPattern));
}

void Desktop::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.command) {
    case cmNext:
      // The front window goes behind all others; the next one comes up.
      if (View* front = current(); front != nullptr && views().size() > 2) {
        PlaceBehind(front, views()[1]);
        ResetCurrent();
      }
      break;
    case cmPrev:
      // The window behind all others comes to the front.
      for (View* v : views()) {
        if (v != background_ && v->GetState(sfVisible) && (v->options() & ofSelectable)) {
          v->Select();
          break;
        }
      }
      break;
    default:
      return;
  }
  ClearEvent(event);
}

}  // namespace tv
