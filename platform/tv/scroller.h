#pragma once

#include "platform/tv/view.h"

namespace tv {

class ScrollBar;

// A view onto a larger area (limit) of which it shows the part at delta,
// kept in step with its scroll bars (either may be absent). Subclasses
// draw the visible part in Draw. Colours: 1 normal, 2 selected (window
// entries 6, 7).
class Scroller : public View {
 public:
  Scroller(const Rect& bounds, ScrollBar* h_bar, ScrollBar* v_bar);

  Point delta() const { return delta_; }
  Point limit() const { return limit_; }
  ScrollBar* h_bar() const { return h_bar_; }
  ScrollBar* v_bar() const { return v_bar_; }
  // Scrolls so that (x, y) of the area is the top-left visible cell (kept
  // within 0 .. limit - size).
  void ScrollTo(int x, int y);
  // The size of the whole area.
  void SetLimit(int x, int y);

  void ChangeBounds(const Rect& bounds) override;
  void HandleEvent(Event& event) override;
  void SetState(uint16_t flags, bool enable) override;
  PaletteView GetPalette() const override;

 protected:
  // Takes delta from the scroll bars and redraws when it moved.
  virtual void ScrollDraw();

  Point delta_;
  Point limit_;

 private:
  void UpdateBars();

  ScrollBar* h_bar_;
  ScrollBar* v_bar_;
  bool updating_bars_ = false;
};

}  // namespace tv
