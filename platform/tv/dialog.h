#pragma once

#include <string>

#include "platform/tv/window.h"

namespace tv {

// A window for controls, in the gray dialog palette (32 entries, the
// application's 32..63). Esc gives cmCancel, Enter presses the default
// button (cmDefault); cmOK, cmCancel, cmYes and cmNo end it when it runs
// modally. Tab and Shift-Tab move the focus (Window).
class Dialog : public Window {
 public:
  Dialog(const Rect& bounds, std::string title);

  PaletteView GetPalette() const override;
  void HandleEvent(Event& event) override;
  bool Valid(uint16_t command) override;
};

}  // namespace tv
