/*
 * Draws and drives a grid of marked items that fills column by column, size_.y items to a column.
 * HandleEvent turns clicks, arrows, Space and hot keys into MoveTo and Press. MoveTo keeps sel_
 * and the cursor together and calls MovedTo, while Press, supplied by the subclasses, changes
 * value_. Draw reads both back, so a change needs a DrawView after it to show.
 */
#include "platform/tv/cluster.h"

#include <algorithm>

#include "platform/tv/group.h"
#include "platform/tv/text.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {16, 17, 18, 18};
constexpr int kIconWidth = 5;

}  // namespace

Cluster::Cluster(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)) {
  // Pre- and post-processing let the cluster see keys while another view has the focus, which its
  // hot keys depend on.
  options_ |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state_ |= sfCursorVis;
  SetCursor(2, 0);
}

void Cluster::SetValue(uint16_t value) {
  value_ = value;
  // A value without an item, say 7 among three radio buttons, is stored but leaves the current
  // item where it was.
  if (CurrentFollowsValue() && value < items_.size()) {
    sel_ = value;
    const int rows = std::max(size_.y, 1);
    SetCursor((sel_ / rows) * ColumnWidth() + 2, sel_ % rows);
  }
  DrawView();
}

bool Cluster::SetData(const DataField& field) {
  const auto* v = std::get_if<uint16_t>(&field);
  if (v == nullptr) return false;
  SetValue(*v);
  return true;
}

int Cluster::ColumnWidth() const {
  int w = 0;
  for (const std::string& s : items_) w = std::max(w, CStrLen(s));
  // With a longest text of 7 cells a column is 5 + 7 + 1 = 13 wide; with only empty texts the gap
  // is dropped and it is 5.
  return kIconWidth + w + (w > 0 ? 1 : 0);
}

int Cluster::ItemAt(Point local) const {
  if (!GetExtent().Contains(local) || size_.y <= 0) return -1;
  // In columns 13 wide and 3 rows high, a click at (15, 1) gives 1 * 3 + 1 = item 4.
  const int i = (local.x / std::max(ColumnWidth(), 1)) * size_.y + local.y;
  return i < static_cast<int>(items_.size()) ? i : -1;
}

void Cluster::MoveTo(int item) {
  if (item < 0 || item >= static_cast<int>(items_.size())) return;
  sel_ = item;
  const int rows = std::max(size_.y, 1);
  SetCursor((item / rows) * ColumnWidth() + 2, item % rows);
  MovedTo(item);
  DrawView();
}

void Cluster::Draw() {
  const uint8_t normal = GetColor(1);
  const uint8_t selected = GetColor(2);
  const int rows = std::max(size_.y, 1);
  const int cw = ColumnWidth();
  for (int y = 0; y < size_.y; ++y) {
    DrawBuffer b(size_.x);
    b.MoveChar(0, ' ', normal, size_.x);
    for (int col = 0; col * cw < size_.x; ++col) {
      const int i = col * rows + y;
      if (i >= static_cast<int>(items_.size())) break;
      const bool current = GetState(sfFocused) && i == sel_;
      const uint8_t color = current ? selected : normal;
      const int x = col * cw;
      b.MoveStr(x, Icon(), color);
      if (Mark(i)) b.PutChar(x + 2, MarkChar());
      b.MoveCStr(x + kIconWidth, items_[i], color, current ? GetColor(4) : GetColor(3));
    }
    WriteLine(0, y, size_.x, 1, b);
  }
}

void Cluster::HandleEvent(Event& event) {
  View::HandleEvent(event);
  const int n = static_cast<int>(items_.size());
  if (n == 0) return;
  switch (event.what) {
    case evMouseDown: {
      const int i = ItemAt(MakeLocal(event.where));
      if (i >= 0) {
        MoveTo(i);
        Press(i);
        DrawView();
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      // Arrows and Space count only in the focused phase; without this test the other passes would
      // take them from the view that has the focus.
      if (GetState(sfFocused) && owner_ != nullptr && owner_->phase() == Group::Phase::kFocused) {
        const int rows = std::max(size_.y, 1);
        int to = -1;
        switch (event.key_code) {
          case kbUp:
            to = (sel_ + n - 1) % n;
            break;
          case kbDown:
            to = (sel_ + 1) % n;
            break;
          case kbLeft:
            to = sel_ - rows >= 0 ? sel_ - rows : sel_;
            break;
          case kbRight:
            to = sel_ + rows < n ? sel_ + rows : sel_;
            break;
          default:
            break;
        }
        if (to >= 0) {
          MoveTo(to);
          ClearEvent(event);
          return;
        }
        if (event.char_code() == ' ' && event.key_code != kbAltSpace) {
          Press(sel_);
          DrawView();
          ClearEvent(event);
          return;
        }
      }
      const bool post = owner_ != nullptr && owner_->phase() == Group::Phase::kPostProcess;
      for (int i = 0; i < n; ++i) {
        if (PressesHotKey(event, HotKeyOf(items_[i]), post)) {
          Focus();
          MoveTo(i);
          // For radio buttons MoveTo has already pressed the item through MovedTo, and storing the
          // same index again is harmless; a check box is toggled just once, here.
          Press(i);
          DrawView();
          ClearEvent(event);
          return;
        }
      }
      break;
    }
    default:
      break;
  }
}

PaletteView Cluster::GetPalette() const { return kPalette; }

void CheckBoxes::Press(int item) {
  // Item 2 turns value 1 into 5; items from 16 on have no bit and are ignored.
  if (item >= 0 && item < 16) value_ ^= static_cast<uint16_t>(1u << item);
}

void RadioButtons::Press(int item) { value_ = static_cast<uint16_t>(item); }

}  // namespace tv
