/*
 * Flags a mouse press as a double click by comparing its cell, buttons and time with those of the
 * press before it.
 */
#include "platform/tv/terminal/double_click.h"

namespace tv {

void DoubleClickDetector::Mark(InputEvent& event, uint64_t now_ms) {
  if (event.kind != InputKind::kMouseDown) return;
  const bool is_double = have_press_ && event.position == press_at_ &&
                         event.buttons == press_buttons_ && now_ms - press_ms_ <= kDoubleClickMs;
  event.double_click = is_double;
  // A press that completes a pair cannot also begin one.
  have_press_ = !is_double;
  press_ms_ = now_ms;
  press_at_ = event.position;
  press_buttons_ = event.buttons;
}

}  // namespace tv
