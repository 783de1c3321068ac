#pragma once

#include <string>
#include <string_view>

#include "reader/nodelist/nodelist_lookup.h"

namespace nodelist {

// Items of the Names list are this wide when name and address fit.
inline constexpr std::size_t kNameItemWidth = 44;
// A 35-character name, two blanks and "65535:65535/65535.65535".
inline constexpr std::size_t kLongestNameItem = 35 + 2 + 23;

// zone:net/node.point, the point always given.
std::string EntryAddressText(const NameEntry& entry);

// The name, blanks, and the address right-aligned to kNameItemWidth. At least
// two blanks always stand between them, also when name and address together
// are too long to align; the longest item has kLongestNameItem characters.
std::string NameItemText(const NameEntry& entry);

struct NameAndAddress {
  std::string name;
  std::string address;
};

// The address (the text after the last blank) and the name (the text before
// it, without the blanks that end it) of an item of the Names list.
NameAndAddress SplitNameItem(std::string_view item);

}  // namespace nodelist
