/*
 * Draws a caption and passes the focus on to its linked control, for a click or the hot key. Focus
 * broadcasts make it read the control's own sfFocused flag into light_, and Draw takes its colours
 * from that.
 */
#include "platform/tv/label.h"

#include "platform/tv/group.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {7, 8, 9, 9};

}  // namespace

Label::Label(const Rect& bounds, std::string text, View* link)
    : View(bounds), text_(std::move(text)), link_(link) {
  // The label sees a key both before and after the focused view does; HandleEvent tells the two
  // passes apart by the owner's phase.
  options_ |= ofPreProcess | ofPostProcess;
  event_mask_ |= evBroadcast;
}

void Label::Draw() {
  const uint8_t normal = light_ ? GetColor(2) : GetColor(1);
  const uint8_t hilite = light_ ? GetColor(4) : GetColor(3);
  DrawBuffer b(size_.x);
  b.MoveChar(0, ' ', normal, size_.x);
  b.MoveCStr(1, text_, normal, hilite);
  WriteLine(0, 0, size_.x, size_.y, b);
}

void Label::FocusLink() {
  if (link_ != nullptr && (link_->options() & ofSelectable)) link_->Focus();
}

void Label::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      FocusLink();
      ClearEvent(event);
      break;
    case evKeyDown: {
      const bool post = owner_ != nullptr && owner_->phase() == Group::Phase::kPostProcess;
      if (PressesHotKey(event, HotKeyOf(text_), post)) {
        FocusLink();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      if ((event.command == cmReceivedFocus || event.command == cmReleasedFocus) &&
          link_ != nullptr) {
        // The flag is read from the link itself, so it does not matter which view sent the
        // broadcast.
        const bool light = link_->GetState(sfFocused);
        if (light != light_) {
          light_ = light;
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}

PaletteView Label::GetPalette() const { return kPalette; }

}  // namespace tv
