#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/os/clock.h"
#include "platform/tv/view.h"

namespace tv {

// A right-aligned number (the memory figure) taken from `source`. Update,
// called from the program's Idle, redraws it only when it changed.
// Colour 1: the application's menu entry 2, as it sits on the menu line.
class HeapView : public View {
 public:
  HeapView(const Rect& bounds, std::function<int64_t()> source);
  void Update();
  int64_t shown() const { return shown_; }
  void Draw() override;
  PaletteView GetPalette() const override;

 private:
  std::function<int64_t()> source_;
  int64_t shown_;
};

// The time as hh:mm:ss, right-aligned. Update, called from the program's
// Idle, redraws it when the second changed. Colour as HeapView.
class ClockView : public View {
 public:
  ClockView(const Rect& bounds, const os::Clock& clock);
  void Update();
  const std::string& shown() const { return shown_; }
  void Draw() override;
  PaletteView GetPalette() const override;

 private:
  static std::string Format(const os::LocalTime& t);

  const os::Clock& clock_;
  std::string shown_;
};

// Where the gadgets sit on the menu-bar line of a program whose extent is
// `extent`: the heap figure in the 9 columns ending 12 before the right
// edge, the clock in the 9 columns ending 1 before it (on 80 columns,
// 59..67 and 70..78).
Rect HeapViewBounds(const Rect& extent);
Rect ClockViewBounds(const Rect& extent);

}  // namespace tv
