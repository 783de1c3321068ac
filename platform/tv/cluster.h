#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

// A column (or columns) of marked items: the base of check boxes and radio
// buttons. Items may have empty texts (a bare marker beside another
// control). Up/Down (and Left/Right across columns) move among the items,
// Space presses the current one, an item's '~X~' hot key (Alt-X, or X when
// the focused view leaves the key) selects and presses it, a click presses
// the item under the pointer. Its data is its 16-bit value. Colours:
// 1 normal, 2 selected, 3 shortcut, 4 shortcut selected (dialog 16..18).
class Cluster : public View {
 public:
  Cluster(const Rect& bounds, std::vector<std::string> items);

  const std::vector<std::string>& items() const { return items_; }
  uint16_t value() const { return value_; }
  void SetValue(uint16_t value);
  int current() const { return sel_; }

  void Draw() override;
  void HandleEvent(Event& event) override;
  PaletteView GetPalette() const override;
  std::optional<DataField> GetData() const override { return DataField{value_}; }
  bool SetData(const DataField& field) override;

 protected:
  virtual bool Mark(int item) const = 0;
  virtual void Press(int item) = 0;
  // Called when the current item moves (radio buttons select it).
  virtual void MovedTo(int) {}
  // Whether the current item is the chosen one (radio buttons), so that
  // setting the value moves the cursor there too.
  virtual bool CurrentFollowsValue() const { return false; }
  // The five cells drawn in front of each item, with the mark at index 2.
  virtual std::string_view Icon() const = 0;
  virtual uint8_t MarkChar() const = 0;

  uint16_t value_ = 0;

 private:
  int ColumnWidth() const;
  int ItemAt(Point local) const;
  void MoveTo(int item);

  std::vector<std::string> items_;
  int sel_ = 0;
};

// Independent boxes; bit i of the value is item i.
class CheckBoxes : public Cluster {
 public:
  using Cluster::Cluster;

 protected:
  // A 16-bit value holds 16 boxes; items beyond never show a mark.
  bool Mark(int item) const override { return item < 16 && ((value_ >> item) & 1); }
  void Press(int item) override;
  std::string_view Icon() const override { return " [ ] "; }
  uint8_t MarkChar() const override { return 'X'; }
};

// Exactly one chosen item; the value is its index.
class RadioButtons : public Cluster {
 public:
  using Cluster::Cluster;

 protected:
  bool Mark(int item) const override { return value_ == item; }
  void Press(int item) override;
  void MovedTo(int item) override { Press(item); }
  bool CurrentFollowsValue() const override { return true; }
  std::string_view Icon() const override { return " ( ) "; }
  uint8_t MarkChar() const override { return 0x07; }
};

}  // namespace tv
