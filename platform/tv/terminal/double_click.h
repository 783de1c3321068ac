#pragma once

#include <cstdint>

#include "platform/tv/terminal/terminal.h"

namespace tv {

// Marks the second of two quick presses of the same button on the same cell
// as a double click, which terminals do not report themselves. Pure: the
// driver passes the time of each press.
class DoubleClickDetector {
 public:
  // The PC's double-click interval: eight clock ticks of 55 ms.
  static constexpr uint64_t kDoubleClickMs = 440;

  // Sets event.double_click on a kMouseDown event that follows the previous
  // press closely enough; any other event is left as it is. A third quick
  // press starts a new pair.
  void Mark(InputEvent& event, uint64_t now_ms);

 private:
  bool have_press_ = false;
  uint64_t press_ms_ = 0;
  Point press_at_;
  uint8_t press_buttons_ = 0;
};

}  // namespace tv
