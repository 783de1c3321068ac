#pragma once

#include "platform/tv/view.h"

namespace tv {

// A vertical (one column wide) or horizontal scroll bar with a value in
// min..max. A change of value is broadcast to the owner as
// cmScrollBarChanged (info: the bar). Colours: 1 page, 2 arrows,
// 3 indicator (the owner's entries 4, 5, 5: scroll bar page and icons).
// With ofPostProcess it also takes the arrow and page keys.
class ScrollBar : public View {
 public:
  explicit ScrollBar(const Rect& bounds);

  int value() const { return value_; }
  int min() const { return min_; }
  int max() const { return max_; }
  int page_step() const { return page_step_; }
  int arrow_step() const { return arrow_step_; }
  bool vertical() const { return size_.x == 1; }

  // Takes the values (max below min becomes min, the value is kept within).
  void SetParams(int value, int min, int max, int page_step, int arrow_step);
  void SetValue(int value);
  void SetRange(int min, int max);
  void SetStep(int page_step, int arrow_step);

  void Draw() override;
  void HandleEvent(Event& event) override;
  PaletteView GetPalette() const override;

 protected:
  // Tells the owner that the value changed.
  virtual void ScrollDraw();

 private:
  enum class Part { kArrowBack, kArrowForward, kPageBack, kPageForward, kIndicator, kNone };
  int Length() const { return vertical() ? size_.y : size_.x; }
  int IndicatorPos() const;
  Part PartAt(Point local) const;
  int StepFor(Part part) const;

  int value_ = 0;
  int min_ = 0;
  int max_ = 0;
  int page_step_ = 1;
  int arrow_step_ = 1;
};

}  // namespace tv
