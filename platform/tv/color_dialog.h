#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/list_viewer.h"
#include "platform/tv/palette.h"

namespace tv {

class ScrollBar;

// One item of the colour dialog: its text and the application-palette entry
// (1..80) it edits. Entry 0 marks a separator: it can be selected but no
// colour choice changes anything while it is.
struct ColorItemDef {
  std::string text;
  uint8_t entry = 0;
};
struct ColorGroupDef {
  std::string name;
  std::vector<ColorItemDef> items;
};

// The colour dialog's list of groups or of items: a list viewer over texts
// that reports every move of its focus through the callback.
class ColorList : public ListViewer {
 public:
  ColorList(const Rect& bounds, ScrollBar* bar, std::function<void(int)> on_focus);

  // Takes new texts and focuses `focused` (reported like any move).
  void SetItems(std::vector<std::string> items, int focused);
  const std::vector<std::string>& items() const { return items_; }

  std::string GetText(int item, int max_len) const override;
  void HandleEvent(Event& event) override;

 private:
  void Report();

  std::function<void(int)> on_focus_;
  std::vector<std::string> items_;
  int reported_ = -1;
};

// A grid of colour cells, four to a row, each three columns wide: the 16
// foreground colours or the 8 background colours. The chosen cell carries
// a mark; the arrows move it (wrapping round), a click puts it on a cell,
// and every change is reported through the callback.
class ColorSelector : public View {
 public:
  enum class Kind { kForeground, kBackground };
  static constexpr int kColumns = 4;
  static constexpr int kCellWidth = 3;

  ColorSelector(const Rect& bounds, Kind kind, std::function<void(uint8_t)> on_change);

  Kind kind() const { return kind_; }
  int count() const { return kind_ == Kind::kForeground ? 16 : 8; }
  uint8_t color() const { return color_; }
  // Shows `color` as the chosen one without reporting it.
  void SetColor(uint8_t color);

  void Draw() override;
  void HandleEvent(Event& event) override;

 private:
  void Choose(int color);

  Kind kind_;
  std::function<void(uint8_t)> on_change_;
  uint8_t color_ = 0;
};

// A sample of text in the attribute being edited; blank while no attribute
// is (a separator is chosen).
class ColorDisplay : public View {
 public:
  ColorDisplay(const Rect& bounds, std::string text);
  void SetAttr(std::optional<uint8_t> attr);
  std::optional<uint8_t> attr() const { return attr_; }
  void Draw() override;

 private:
  std::string text_;
  std::optional<uint8_t> attr_;
};

// The colour-selection dialog: a list of groups, the chosen group's items,
// a foreground and a background selector for the chosen item's palette
// entry, a sample and OK / Cancel. It edits its own copy of an application
// palette; the caller takes palette() when the dialog ended with OK.
class ColorDialog : public Dialog {
 public:
  ColorDialog(const AppPalette& palette, std::vector<ColorGroupDef> groups);

  const AppPalette& palette() const { return palette_; }
  void SetPalette(const AppPalette& palette);
  int group() const { return group_; }
  int item() const { return item_; }
  // The palette entry being edited; 0 for a separator or an empty group.
  uint8_t entry() const;

  ColorList* group_list() const { return group_list_; }
  ColorList* item_list() const { return item_list_; }
  ColorSelector* foreground() const { return foreground_; }
  ColorSelector* background() const { return background_; }
  ColorDisplay* display() const { return display_; }

 private:
  void SelectGroup(int group);
  void SelectItem(int item);
  void ShowEntry();
  void ChangeForeground(uint8_t color);
  void ChangeBackground(uint8_t color);

  AppPalette palette_;
  std::vector<ColorGroupDef> groups_;
  std::vector<int> group_items_;  // the item last chosen in each group
  int group_ = 0;
  int item_ = 0;
  ColorList* group_list_ = nullptr;
  ColorList* item_list_ = nullptr;
  ColorSelector* foreground_ = nullptr;
  ColorSelector* background_ = nullptr;
  ColorDisplay* display_ = nullptr;
};

}  // namespace tv
