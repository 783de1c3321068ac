#pragma once

#include <string>

#include "platform/tv/view.h"

namespace tv {

class ScrollBar;

// A one-column list of `range` items with a focused item, kept in step
// with an optional vertical scroll bar. Up, Down, PgUp, PgDn, Home, End,
// Ctrl-PgUp and Ctrl-PgDn move the focus; Space, or a double click,
// selects the focused item (broadcast cmListItemSelected to the owner).
// Colours: 1 active, 2 inactive, 3 focused, 4 selected, 5 divider
// (dialog entries 26..29).
class ListViewer : public View {
 public:
  ListViewer(const Rect& bounds, ScrollBar* v_bar);

  int range() const { return range_; }
  int focused() const { return focused_; }
  int top_item() const { return top_item_; }
  void SetRange(int range);
  // Moves the focus (kept within the range) and scrolls it into view.
  void FocusItem(int item);
  virtual std::string GetText(int item, int max_len) const = 0;
  virtual bool IsSelected(int item) const { return item == focused_; }
  virtual void SelectItem(int item);

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(uint16_t flags, bool enable) override;
  void ChangeBounds(const Rect& bounds) override;
  PaletteView GetPalette() const override;

 private:
  void UpdateBar();

  ScrollBar* v_bar_;
  int range_ = 0;
  int focused_ = 0;
  int top_item_ = 0;
};

}  // namespace tv
