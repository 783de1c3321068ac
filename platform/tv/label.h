#pragma once

#include <string>

#include "platform/tv/view.h"

namespace tv {

// The caption of a control. Clicking it, or its '~X~' hot key (Alt-X, or
// X when the focused view leaves the key), focuses the linked control; it
// lights up while that control has the focus. Colours: 1 normal,
// 2 selected, 3 shortcut, 4 shortcut selected (dialog entries 7..9).
class Label : public View {
 public:
  Label(const Rect& bounds, std::string text, View* link);

  const std::string& text() const { return text_; }
  View* link() const { return link_; }

  void Draw() override;
  void HandleEvent(Event& event) override;
  PaletteView GetPalette() const override;

 private:
  void FocusLink();

  std::string text_;
  View* link_;
  bool light_ = false;
};

}  // namespace tv
