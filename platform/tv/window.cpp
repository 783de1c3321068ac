/*
 * Builds a window as a group around a frame view; changes of title or flags are stored here and
 * shown by marking that frame for drawing. Events pass through the group first, and what it leaves
 * drives closing, zooming, Tab movement and selection by number. Closing moves ownership from the
 * owner to the program, so a window can close itself from its own handler.
 */
#include "platform/tv/window.h"

#include <cstdint>

#include "platform/tv/frame.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"

namespace tv {
namespace {

// Each table maps the window's entries, counted from 1, to the owner's: entry 2, the active frame,
// becomes 9 in blue.
constexpr uint8_t kBlue[] = {8, 9, 10, 11, 12, 13, 14, 15};
constexpr uint8_t kCyan[] = {16, 17, 18, 19, 20, 21, 22, 23};
constexpr uint8_t kGray[] = {24, 25, 26, 27, 28, 29, 30, 31};

}  // namespace

Window::Window(const Rect& bounds, std::string title, int number)
    : Group(bounds), title_(std::move(title)), number_(number), normal_bounds_(bounds) {
  state_ |= sfShadow;
  options_ |= ofSelectable | ofTopSelect;
  grow_mode_ = gfGrowAll | gfGrowRel;
  frame_ = Insert(std::make_unique<Frame>(GetExtent()));
}

void Window::SetTitle(std::string title) {
  title_ = std::move(title);
  frame_->DrawView();
}

void Window::SetFlags(uint8_t flags) {
  flags_ = flags;
  frame_->DrawView();
}

void Window::SetPalette(int palette) {
  palette_ = palette;
  DrawView();
}

Rect Window::Interior() const {
  Rect r = GetExtent();
  r.Grow(-1, -1);
  return r;
}

Rect Window::ZoomedBounds() const { return owner_ != nullptr ? owner_->GetExtent() : GetBounds(); }

bool Window::IsZoomed() const { return GetBounds() == ZoomedBounds(); }

void Window::Zoom() {
  const Rect max = ZoomedBounds();
  if (GetBounds() != max) {
    // Saved only on the way to the zoomed bounds, so a window moved while zoomed saves its new
    // place at the next zoom.
    normal_bounds_ = GetBounds();
    ChangeBounds(max);
  } else {
    ChangeBounds(normal_bounds_);
  }
}

void Window::Close() {
  if (!Valid(cmClose) || owner_ == nullptr) return;
  // Read before Remove, since the program is found through the owner.
  Program* prog = program();
  std::unique_ptr<View> self = owner_->Remove(this);
  if (self && prog != nullptr) prog->Dispose(std::move(self));
  // Without a program there is no handler of this window running: the
  // unique_ptr destroys it here.
}

// In a 30 x 8 window the vertical bar gets Rect(29, 1, 30, 7) and the horizontal one Rect(2, 7,
// 28, 8).
ScrollBar* Window::StandardScrollBar(uint16_t options) {
  Rect r = GetExtent();
  std::unique_ptr<ScrollBar> bar;
  if (options & sbVertical) {
    bar = std::make_unique<ScrollBar>(Rect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1));
    bar->SetGrowMode(gfGrowLoX | gfGrowHiX | gfGrowHiY);
  } else {
    bar = std::make_unique<ScrollBar>(Rect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y));
    bar->SetGrowMode(gfGrowLoY | gfGrowHiX | gfGrowHiY);
  }
  if (options & sbHandleKeyboard) bar->SetOptions(bar->options() | ofPostProcess);
  return Insert(std::move(bar));
}

PaletteView Window::GetPalette() const {
  switch (palette_) {
    case wpCyanWindow:
      return kCyan;
    case wpGrayWindow:
      return kGray;
    default:
      return kBlue;
  }
}

void Window::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  switch (event.what) {
    case evCommand:
      // A command without info suits any window; otherwise info must name this one.
      if (event.info != nullptr && event.info != this) return;
      if (event.command == cmClose && (flags_ & wfClose)) {
        if (GetState(sfModal)) {
          // The modal loop still runs on this window, so it is asked to cancel instead of being
          // removed.
          PutEvent(Event::Command(cmCancel));
        } else {
          ClearEvent(event);
          Close();  // may destroy this window later; nothing below touches it
          return;
        }
        ClearEvent(event);
      } else if (event.command == cmZoom && (flags_ & wfZoom)) {
        Zoom();
        ClearEvent(event);
      }
      break;
    case evKeyDown:
      if (event.key_code == kbTab) {
        SelectNext(false);
        ClearEvent(event);
      } else if (event.key_code == kbShiftTab) {
        SelectNext(true);
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      // The number travels as the pointer's integer value; a null info equals wnNoNumber, which
      // the next test rejects.
      if (event.command == cmSelectWindowNum && reinterpret_cast<intptr_t>(event.info) == number_ &&
          number_ != wnNoNumber && (options_ & ofSelectable)) {
        Focus();
        ClearEvent(event);
      }
      break;
    default:
      break;
  }
}

void Window::SetState(uint16_t flags, bool enable) {
  Group::SetState(flags, enable);
  // The inner call carries only sfActive, so it does not recurse again.
  if (flags & sfSelected) SetState(sfActive, enable);
}

}  // namespace tv
