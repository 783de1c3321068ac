/*
 * Draws a push button and turns clicks, shortcut keys, Space and the default broadcast into one
 * call of Press. The default role moves between buttons by broadcasts through the owner: a button
 * gaining focus grabs it, and the one built with bfDefault gives it up and takes it back on
 * release. The disabled state follows the command, checked again whenever the command set changes.
 */
#include "platform/tv/button.h"

#include <algorithm>

#include "platform/tv/group.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

// GetColor counts from 1, so indexes 5 to 7 share the entry 14 and index 8, the shadow, gets 15.
constexpr uint8_t kPalette[] = {10, 11, 12, 13, 14, 14, 14, 15};
constexpr uint8_t kShadowLower = 0xDC, kShadowFull = 0xDB, kShadowUpper = 0xDF;

}  // namespace

Button::Button(const Rect& bounds, std::string title, uint16_t command, uint8_t flags)
    : View(bounds),
      title_(std::move(title)),
      command_(command),
      flags_(flags),
      am_default_((flags & bfDefault) != 0) {
  // The pre- and post-process options let the button see keys while another view has the focus;
  // its shortcuts depend on that.
  options_ |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  event_mask_ |= evBroadcast;
}

void Button::Press() {
  if (flags_ & bfBroadcast) {
    Message(owner_, evBroadcast, command_, this);
  } else {
    PutEvent(Event::Command(command_));
  }
}

void Button::Draw() {
  const int w = size_.x;
  const int h = size_.y;
  // The last column is kept for the shadow, so a width of 12 leaves a face of 11, and a title of
  // length 4 starts at column 3.
  const int face = std::max(w - 1, 0);
  uint8_t normal;
  uint8_t hilite = GetColor(5);
  // The order sets the priority: disabled hides focus, and focus hides the default colour.
  if (GetState(sfDisabled)) {
    normal = GetColor(4);
    hilite = normal;
  } else if (GetState(sfFocused)) {
    normal = GetColor(3);
    hilite = GetColor(7);
  } else if (am_default_) {
    normal = GetColor(2);
    hilite = GetColor(6);
  } else {
    normal = GetColor(1);
  }
  const uint8_t shadow = GetColor(8);
  const int title_row = h >= 2 ? (h - 2) / 2 : 0;
  // The bottom row is left for the shadow below, but a button of height 1 still gets its single
  // face row.
  for (int y = 0; y < std::max(h - 1, 1); ++y) {
    DrawBuffer b(w);
    b.MoveChar(0, ' ', normal, face);
    b.MoveChar(face, y == 0 ? kShadowLower : kShadowFull, shadow, 1);
    if (y == title_row) {
      const int len = CStrLen(title_);
      const int x = (flags_ & bfLeftJust) ? 1 : std::max((face - len) / 2, 0);
      b.MoveCStr(x, title_, normal, hilite);
    }
    WriteLine(0, y, w, 1, b);
  }
  if (h >= 2) {
    DrawBuffer b(w);
    b.MoveChar(0, ' ', shadow, 1);
    b.MoveChar(1, kShadowUpper, shadow, w - 1);
    WriteLine(0, h - 1, w, 1, b);
  }
}

void Button::HandleEvent(Event& event) {
  // Swallowed before the base class sees it, so a click on a disabled button has no effect at all.
  if (event.what == evMouseDown && GetState(sfDisabled)) {
    ClearEvent(event);
    return;
  }
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      // Pressed when the button is released over it.
      Event e = event;
      // Tracks a copy, so e ends up with the release position while the original event stays
      // available to be cleared.
      while (MouseEvent(e, evMouseMove | evMouseAuto)) {
      }
      if (MouseInView(e.where) && !GetState(sfDisabled)) Press();
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      if (GetState(sfDisabled)) return;
      const bool post = owner_ != nullptr && owner_->phase() == Group::Phase::kPostProcess;
      if (PressesHotKey(event, HotKeyOf(title_), post) ||
          (GetState(sfFocused) && event.char_code() == ' ' && event.key_code != kbAltSpace)) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.command) {
        case cmDefault:
          // Tests the current role and not bfDefault, so Enter goes to the button that has grabbed
          // it.
          if (am_default_ && !GetState(sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the button built as default reacts; the others change their role in SetState.
          if (flags_ & bfDefault) {
            am_default_ = event.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          Awaken();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void Button::SetState(uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if ((flags & sfFocused) && !(flags_ & bfDefault) && owner_ != nullptr) {
    // A focused button is the one Enter presses; the default one gets the
    // role back when the focus leaves.
    Message(owner_, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    am_default_ = enable;
    DrawView();
  }
}

PaletteView Button::GetPalette() const { return kPalette; }

void Button::Awaken() {
  const bool disabled = !CommandEnabled(command_);
  // SetState runs only on a real change, and with sfDisabled alone it sends no default-role
  // broadcast.
  if (disabled != GetState(sfDisabled)) SetState(sfDisabled, disabled);
}

}  // namespace tv
