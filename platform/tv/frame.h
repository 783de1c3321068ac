#pragma once

#include "platform/tv/view.h"

namespace tv {

// The border of a window: double lines while the window is active, single
// lines otherwise, the title centred on the top line, the window number and
// the close [■] and zoom [↑]/[↕] icons. It fills the window's interior with
// blanks of the frame colour. Colours (of the window's palette): 1 passive
// frame, 2 active frame, 3 icons.
class Frame : public View {
 public:
  explicit Frame(const Rect& bounds);
  void Draw() override;
  void HandleEvent(Event& event) override;

  // Columns of the icons on the top line (for the mouse).
  static constexpr int kCloseIconX = 2;
  int ZoomIconX() const { return size_.x - 5; }
};

}  // namespace tv
