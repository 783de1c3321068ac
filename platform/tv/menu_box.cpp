/*
 * Sizes, navigates and draws one dropped-down list of entries. The static bounds function is meant
 * to run first, since drawing relies on the width and height it works out: one row for each entry
 * between two border rows. Stepping, row lookup and hot key lookup pass over separators, and -1
 * stands for no entry. The entries are held by reference, so the vector must outlive the box and
 * stay in place.
 */
#include "platform/tv/menu_box.h"

#include <algorithm>

#include "platform/tv/text.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {2, 3, 4, 5, 6, 7};
constexpr uint8_t kSubmenuMark = 0x10;

}  // namespace

// Starting from -1, one step forward lands on entry 0, or on the first one after any leading
// separators. With no entry to choose, `current_` stays -1.
MenuBox::MenuBox(const Rect& bounds, const std::vector<MenuItem>& items)
    : View(bounds), items_(items) {
  state_ |= sfShadow;
  current_ = -1;
  Step(1);
}

// The system menu of the bar's test has "System Info" (11) and "Quit" with "Alt-X" (4 + 2 + 5 =
// 11), so the box is 16 wide, and its 4 entries make it 6 high. Content narrower than 8 counts as
// 8.
Rect MenuBox::BoundsFor(const std::vector<MenuItem>& items, Point at, const Rect& limit) {
  int content = 8;
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) continue;
    int w = CStrLen(item.text);
    if (!item.key_text.empty()) w += 2 + CStrLen(item.key_text);
    if (item.IsSubmenu()) w += 2;
    content = std::max(content, w);
  }
  // Border, blank, entry text ... key text, blank, border.
  const int width = content + 5;
  const int height = static_cast<int>(items.size()) + 2;
  Rect r(at, Point{at.x + width, at.y + height});
  // Right and bottom are corrected before left and top, so a box larger than the limit keeps its
  // top-left corner inside and overflows at the other end.
  if (r.b.x > limit.b.x) r.Move(limit.b.x - r.b.x, 0);
  if (r.a.x < limit.a.x) r.Move(limit.a.x - r.a.x, 0);
  if (r.b.y > limit.b.y) r.Move(0, limit.b.y - r.b.y);
  if (r.a.y < limit.a.y) r.Move(0, limit.a.y - r.a.y);
  return r;
}

// A bad index or a separator leaves the highlight as it is, so the -1 of a failed lookup can be
// passed straight in.
void MenuBox::SetCurrent(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size()) || items_[index].IsSeparator()) return;
  current_ = index;
  DrawView();
}

void MenuBox::Step(int direction) {
  const int n = static_cast<int>(items_.size());
  if (n == 0) return;
  int i = current_;
  for (int tries = 0; tries < n; ++tries) {
    // The remainder of a negative number is negative in C++, hence the second one: with 4 entries,
    // going back from 0 gives (-1 + 4) % 4 = 3.
    i = ((i + direction) % n + n) % n;
    if (!items_[i].IsSeparator()) {
      current_ = i;
      DrawView();
      return;
    }
  }
}

// Row 0 is the top border and gives -1, as does the bottom border, one row past the last entry.
// The column is not looked at.
int MenuBox::ItemAtRow(int y) const {
  const int i = y - 1;
  if (i < 0 || i >= static_cast<int>(items_.size()) || items_[i].IsSeparator()) return -1;
  return i;
}

int MenuBox::ItemWithHotKey(uint8_t hot) const {
  // Zero means no hot key and must not match an entry that has none.
  if (hot == 0) return -1;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (!items_[i].IsSeparator() && HotKeyOf(items_[i].text) == hot) return i;
  }
  return -1;
}

void MenuBox::Draw() {
  const int w = size_.x;
  const uint8_t frame = GetColor(1);
  // One buffer serves every row, so each branch has to fill all `w` columns or parts of the row
  // above would show again.
  DrawBuffer b(w);
  b.MoveChar(0, 0xDA, frame, 1);
  b.MoveChar(1, 0xC4, frame, w - 2);
  b.MoveChar(w - 1, 0xBF, frame, 1);
  WriteLine(0, 0, w, 1, b);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const MenuItem& item = items_[i];
    if (item.IsSeparator()) {
      b.MoveChar(0, 0xC3, frame, 1);
      b.MoveChar(1, 0xC4, frame, w - 2);
      b.MoveChar(w - 1, 0xB4, frame, 1);
    } else {
      // A submenu has no command to be disabled, so it keeps the enabled colours.
      const bool disabled = item.kind == MenuItem::Kind::kCommand && !CommandEnabled(item.command);
      const bool selected = i == current_;
      uint8_t normal;
      uint8_t hilite;
      if (selected) {
        normal = disabled ? GetColor(5) : GetColor(4);
        hilite = disabled ? GetColor(5) : GetColor(6);
      } else {
        normal = disabled ? GetColor(2) : GetColor(1);
        hilite = disabled ? GetColor(2) : GetColor(3);
      }
      b.MoveChar(0, 0xB3, frame, 1);
      b.MoveChar(1, ' ', normal, w - 2);
      b.MoveCStr(2, item.text, normal, hilite);
      if (item.IsSubmenu()) {
        // The mark, like the last character of a key text, goes in column w - 3, leaving a blank
        // before the border.
        b.MoveChar(w - 3, kSubmenuMark, normal, 1);
      } else if (!item.key_text.empty()) {
        b.MoveCStr(w - 2 - CStrLen(item.key_text), item.key_text, normal, hilite);
      }
      b.MoveChar(w - 1, 0xB3, frame, 1);
    }
    WriteLine(0, i + 1, w, 1, b);
  }
  b.MoveChar(0, 0xC0, frame, 1);
  b.MoveChar(1, 0xC4, frame, w - 2);
  b.MoveChar(w - 1, 0xD9, frame, 1);
  WriteLine(0, size_.y - 1, w, 1, b);
}

PaletteView MenuBox::GetPalette() const { return kPalette; }

}  // namespace tv
