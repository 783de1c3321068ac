/*
 * Builds the fixed-width list text of a name and its address and takes such a text apart again,
 * relying on the double blank between the two.
 */
#include "reader/nodelist/name_item.h"

namespace nodelist {

std::string EntryAddressText(const NameEntry& entry) {
  return std::to_string(entry.Zone) + ":" + std::to_string(entry.Net) + "/" +
         std::to_string(entry.Node) + "." + std::to_string(entry.Point);
}

std::string NameItemText(const NameEntry& entry) {
  const std::string address = EntryAddressText(entry);
  const std::size_t used = entry.Name.size() + address.size();
  // A name of 9 characters and an address of 9 leave 44 - 18 = 26 blanks. At 43 together only one
  // would be left, so two are used and the item grows to 45.
  const std::size_t blanks = used + 2 <= kNameItemWidth ? kNameItemWidth - used : 2;
  return entry.Name + std::string(blanks, ' ') + address;
}

NameAndAddress SplitNameItem(std::string_view item) {
  const std::size_t gap = item.find("  ");
  const std::size_t last_blank = item.rfind(' ');
  NameAndAddress result;
  result.name = std::string(item.substr(0, gap));
  result.address = last_blank == std::string_view::npos ? std::string(item)
                                                        : std::string(item.substr(last_blank + 1));
  return result;
}

}  // namespace nodelist
