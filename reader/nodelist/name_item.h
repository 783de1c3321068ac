#pragma once

#include <string>
#include <string_view>

#include "reader/nodelist/nodelist_lookup.h"

namespace nodelist {

// Items of the Names list are this wide when name and address fit.
inline constexpr std::size_t kNameItemWidth = 44;

// zone:net/node.point, the point always given.
std::string EntryAddressText(const NameEntry& entry);

// The name, blanks, and the address right-aligned to kNameItemWidth. At least
// two blanks always stand between them, so that SplitNameItem finds the name
// again even when name and address together are too long to align.
std::string NameItemText(const NameEntry& entry);

struct NameAndAddress {
  std::string name;
  std::string address;
};

// The name (the text before the first two consecutive blanks) and the address
// (the text after the last blank) of an item of the Names list.
NameAndAddress SplitNameItem(std::string_view item);

}  // namespace nodelist
