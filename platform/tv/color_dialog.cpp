/*
 * Lets the user edit a copy of a palette, one attribute byte at a time. Moving the focus in the
 * group list runs SelectGroup, which refills the item list; moving it there runs SelectItem, and
 * both end in ShowEntry, which loads the attribute into the selectors and the sample. In the other
 * direction, a choice made in a selector goes through ChangeForeground or ChangeBackground into
 * palette_. ShowEntry uses setters that do not call back, so showing an entry does not write to
 * the palette.
 */
#include "platform/tv/color_dialog.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/scroll_bar.h"

namespace tv {
namespace {

constexpr uint8_t kFullBlock = 0xDB;
constexpr uint8_t kMark = 0x08;  // the inverse bullet on the chosen cell

}  // namespace

ColorList::ColorList(const Rect& bounds, ScrollBar* bar, std::function<void(int)> on_focus)
    : ListViewer(bounds, bar), on_focus_(std::move(on_focus)) {}

void ColorList::SetItems(std::vector<std::string> items, int focused) {
  items_ = std::move(items);
  // Forgetting the last report makes Report call back even when the new list is focused at the
  // same index as the old one.
  reported_ = -1;
  SetRange(static_cast<int>(items_.size()));
  FocusItem(focused);
  Report();
}

std::string ColorList::GetText(int item, int max_len) const {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  return items_[item].substr(0, static_cast<std::size_t>(std::max(max_len, 0)));
}

void ColorList::Report() {
  // An empty list makes no report, so whoever fills one has to refresh what depends on it, as
  // SelectGroup does.
  if (items_.empty() || focused() == reported_) return;
  reported_ = focused();
  if (on_focus_) on_focus_(reported_);
}

void ColorList::HandleEvent(Event& event) {
  // Keys, clicks and the scroll bar all move the focus inside the viewer;
  // whatever moved it, the dialog hears of it here.
  ListViewer::HandleEvent(event);
  Report();
}

ColorSelector::ColorSelector(const Rect& bounds, Kind kind, std::function<void(uint8_t)> on_change)
    : View(bounds), kind_(kind), on_change_(std::move(on_change)) {
  options_ |= ofSelectable | ofFirstClick;
}

void ColorSelector::SetColor(uint8_t color) {
  color_ = static_cast<uint8_t>(color % count());
  DrawView();
}

void ColorSelector::Choose(int color) {
  const int n = count();
  // The remainder of a negative number is negative in C++, hence the second step: Left from colour
  // 0 gives -1, then 15 of 16. Up and Down keep their column when they wrap, as both counts are
  // multiples of four: 14 + 4 gives 2.
  color = ((color % n) + n) % n;
  color_ = static_cast<uint8_t>(color);
  DrawView();
  if (on_change_) on_change_(color_);
}

void ColorSelector::Draw() {
  // The cells stand on a black ground; the mark of the chosen black cell is
  // drawn light gray so that it shows.
  for (int y = 0; y < size_.y; ++y) {
    DrawBuffer line(size_.x);
    line.MoveChar(0, ' ', 0x00, size_.x);
    for (int col = 0; col < kColumns; ++col) {
      const int c = y * kColumns + col;
      if (c >= count()) break;
      const int x = col * kCellWidth;
      // A full block shows only the foreground half of its attribute, so the colour number itself
      // serves as the attribute.
      line.MoveChar(x, kFullBlock, static_cast<uint8_t>(c), kCellWidth);
      if (c == color_) {
        line.PutChar(x + 1, kMark);
        line.PutAttribute(x + 1, c == 0 ? 0x70 : static_cast<uint8_t>(c));
      }
    }
    WriteLine(0, y, size_.x, 1, line);
  }
}

void ColorSelector::HandleEvent(Event& event) {
  View::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      const Point local = MakeLocal(event.where);
      const int c = local.y * kColumns + local.x / kCellWidth;
      // Column 7 of row 2 is 2 * 4 + 2 = cell 10. Without the test on x, column 12 of row 0 would
      // count as cell 4, the first of the next row.
      if (local.x >= 0 && local.x < kColumns * kCellWidth && c >= 0 && c < count()) Choose(c);
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      switch (event.key_code) {
        case kbLeft:
          Choose(color_ - 1);
          break;
        case kbRight:
          Choose(color_ + 1);
          break;
        case kbUp:
          Choose(color_ - kColumns);
          break;
        case kbDown:
          Choose(color_ + kColumns);
          break;
        default:
          // Other keys stay uncleared, so that Tab or Enter can still act in the dialog.
          return;
      }
      ClearEvent(event);
      break;
    default:
      break;
  }
}

ColorDisplay::ColorDisplay(const Rect& bounds, std::string text)
    : View(bounds), text_(std::move(text)) {}

void ColorDisplay::SetAttr(std::optional<uint8_t> attr) {
  attr_ = attr;
  DrawView();
}

void ColorDisplay::Draw() {
  const uint8_t attr = attr_.value_or(GetColor(1));
  DrawBuffer line(size_.x);
  line.MoveChar(0, ' ', attr, size_.x);
  if (attr_) line.MoveStr(0, text_, attr);
  WriteLine(0, 0, size_.x, size_.y, line);
}

ColorDialog::ColorDialog(const AppPalette& palette, std::vector<ColorGroupDef> groups)
    : Dialog(Rect(0, 0, 61, 19), "Colors"), palette_(palette), groups_(std::move(groups)) {
  SetOptions(options() | ofCentered);
  group_items_.assign(groups_.size(), 0);

  auto* group_bar = Insert(std::make_unique<ScrollBar>(Rect(18, 3, 19, 15)));
  auto group_list = std::make_unique<ColorList>(Rect(3, 3, 18, 15), group_bar,
                                                [this](int g) { SelectGroup(g); });
  // The raw pointer is taken before Insert gets the ownership; the label and the later calls need
  // it.
  group_list_ = group_list.get();
  Insert(std::make_unique<Label>(Rect(2, 2, 8, 3), "~G~roup", group_list_));
  Insert(std::move(group_list));

  auto* item_bar = Insert(std::make_unique<ScrollBar>(Rect(42, 3, 43, 15)));
  auto item_list = std::make_unique<ColorList>(Rect(21, 3, 42, 15), item_bar,
                                               [this](int i) { SelectItem(i); });
  item_list_ = item_list.get();
  Insert(std::make_unique<Label>(Rect(20, 2, 26, 3), "~I~tem", item_list_));
  Insert(std::move(item_list));

  // Twelve columns by four rows hold exactly 16 cells of width three, four to a row; the 8
  // background cells need two rows.
  auto fg = std::make_unique<ColorSelector>(Rect(45, 3, 57, 7), ColorSelector::Kind::kForeground,
                                            [this](uint8_t c) { ChangeForeground(c); });
  foreground_ = fg.get();
  Insert(std::make_unique<Label>(Rect(44, 2, 57, 3), "~F~oreground", foreground_));
  Insert(std::move(fg));

  auto bg = std::make_unique<ColorSelector>(Rect(45, 9, 57, 11), ColorSelector::Kind::kBackground,
                                            [this](uint8_t c) { ChangeBackground(c); });
  background_ = bg.get();
  Insert(std::make_unique<Label>(Rect(44, 8, 57, 9), "~B~ackground", background_));
  Insert(std::move(bg));

  display_ = Insert(std::make_unique<ColorDisplay>(Rect(45, 12, 59, 13), "Text Text Text"));

  Insert(std::make_unique<Button>(Rect(36, 16, 46, 18), "O~K~", cmOK, bfDefault));
  Insert(std::make_unique<Button>(Rect(48, 16, 58, 18), "Cancel", cmCancel, bfNormal));

  std::vector<std::string> names;
  for (const ColorGroupDef& g : groups_) names.push_back(g.name);
  // The lists are filled last: SetItems reports at once, and the chain through SelectGroup and
  // SelectItem to ShowEntry uses both selectors and the display.
  group_list_->SetItems(std::move(names), 0);
  SelectGroup(0);
  group_list_->Select();
}

void ColorDialog::SetPalette(const AppPalette& palette) {
  palette_ = palette;
  ShowEntry();
}

uint8_t ColorDialog::entry() const {
  if (group_ < 0 || group_ >= static_cast<int>(groups_.size())) return 0;
  const auto& items = groups_[group_].items;
  if (item_ < 0 || item_ >= static_cast<int>(items.size())) return 0;
  const uint8_t e = items[item_].entry;
  // Entries count from 1, so entry 80 is palette_[79] and 0 is free to mean that there is nothing
  // to edit; a number past the palette is treated the same way.
  return e <= palette_.size() ? e : 0;
}

void ColorDialog::SelectGroup(int group) {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return;
  group_ = group;
  item_ = group_items_[group];
  std::vector<std::string> texts;
  for (const ColorItemDef& item : groups_[group].items) texts.push_back(item.text);
  item_list_->SetItems(std::move(texts), item_);
  // Needed for an empty group, where SetItems makes no report and the old entry would stay on
  // show.
  ShowEntry();
}

void ColorDialog::SelectItem(int item) {
  item_ = item;
  if (group_ >= 0 && group_ < static_cast<int>(group_items_.size())) group_items_[group_] = item;
  ShowEntry();
}

void ColorDialog::ShowEntry() {
  const uint8_t e = entry();
  if (e == 0) {
    foreground_->SetColor(0);
    background_->SetColor(0);
    display_->SetAttr(std::nullopt);
    return;
  }
  const uint8_t attr = palette_[e - 1];
  foreground_->SetColor(attr & 0x0F);
  // The selector offers only three bits; bit 7 is left out here and kept by ChangeBackground.
  background_->SetColor((attr >> 4) & 0x07);
  display_->SetAttr(attr);
}

void ColorDialog::ChangeForeground(uint8_t color) {
  const uint8_t e = entry();
  if (e == 0) return;
  // 1Eh with colour 15 becomes 1Fh; the upper half stays.
  palette_[e - 1] = static_cast<uint8_t>((palette_[e - 1] & 0xF0) | (color & 0x0F));
  display_->SetAttr(palette_[e - 1]);
}

void ColorDialog::ChangeBackground(uint8_t color) {
  const uint8_t e = entry();
  if (e == 0) return;
  // The mask 8Fh keeps the foreground and bit 7: 1Fh with background 5 becomes 5Fh.
  palette_[e - 1] = static_cast<uint8_t>((palette_[e - 1] & 0x8F) | ((color & 0x07) << 4));
  display_->SetAttr(palette_[e - 1]);
}

}  // namespace tv
