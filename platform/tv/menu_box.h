#pragma once

#include <vector>

#include "platform/tv/menu.h"
#include "platform/tv/view.h"

namespace tv {

// A dropped-down list of menu entries in a single-line box. The menu bar
// opens and closes these while a menu is open; each shows its entries and
// highlights the current one. Colours as the menu bar's.
class MenuBox : public View {
 public:
  MenuBox(const Rect& bounds, const std::vector<MenuItem>& items);

  // Bounds for a box of these entries with its top-left corner at `at`,
  // moved to stay inside `limit`.
  static Rect BoundsFor(const std::vector<MenuItem>& items, Point at, const Rect& limit);

  const std::vector<MenuItem>& items() const { return items_; }
  int current() const { return current_; }
  void SetCurrent(int index);
  // Moves to the next (or previous) entry that is not a separator.
  void Step(int direction);
  // Steps from a position that may lie outside the entries (-1, size()).
  void StepFrom(int from, int direction) {
    current_ = from;
    Step(direction);
  }
  // The entry on a row of the box, or -1.
  int ItemAtRow(int y) const;
  // The entry whose hot key is `hot`, or -1.
  int ItemWithHotKey(uint8_t hot) const;

  void Draw() override;
  PaletteView GetPalette() const override;

 private:
  const std::vector<MenuItem>& items_;
  int current_ = 0;
};

}  // namespace tv
