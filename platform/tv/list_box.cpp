/*
 * Feeds a vector of strings to the list viewer and exchanges the focused index as dialog data.
 */
#include "platform/tv/list_box.h"

namespace tv {

ListBox::ListBox(const Rect& bounds, ScrollBar* v_bar) : ListViewer(bounds, v_bar) {}

void ListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  // The items must be in place first, because setting the range redraws from them.
  SetRange(static_cast<int>(items_.size()));
  FocusItem(0);
}

std::string ListBox::GetText(int item, int max_len) const {
  if (item < 0 || item >= static_cast<int>(items_.size()) || max_len <= 0) return {};
  return items_[item].substr(0, static_cast<size_t>(max_len));
}

bool ListBox::SetData(const DataField& field) {
  const auto* v = std::get_if<uint16_t>(&field);
  if (v == nullptr) return false;
  // FocusItem clamps an index past the end to the last item.
  FocusItem(*v);
  return true;
}

}  // namespace tv
