/*
 * Lets the base window see an event first, then turns what is left into a dialog result. Esc and
 * Enter are posted as new events, and a closing command that arrives later ends the modal run.
 */
#include "platform/tv/dialog.h"

namespace tv {
namespace {

// Entries 32..63 of the application palette, in order.
constexpr uint8_t kGrayDialog[] = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                   48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

Dialog::Dialog(const Rect& bounds, std::string title)
    : Window(bounds, std::move(title), wnNoNumber) {
  grow_mode_ = 0;
  SetFlags(wfMove | wfClose);
}

PaletteView Dialog::GetPalette() const { return kGrayDialog; }

void Dialog::HandleEvent(Event& event) {
  Window::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.key_code == kbEsc) {
        PutEvent(Event::Command(cmCancel));
        ClearEvent(event);
      } else if (event.key_code == kbEnter) {
        PutEvent(Event::Broadcast(cmDefault));
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // Outside a modal run the command is left uncleared, so other handlers can still act on
          // it.
          if (GetState(sfModal)) {
            EndModal(event.command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Cancelling skips the base check, so unfinished input cannot block it.
bool Dialog::Valid(uint16_t command) { return command == cmCancel || Window::Valid(command); }

}  // namespace tv
