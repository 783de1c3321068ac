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
  // A nodelist name may itself hold two blanks in a row, an address never
  // holds one: the address is what follows the last blank.
  const std::size_t last_blank = item.rfind(' ');
  NameAndAddress result;
  if (last_blank == std::string_view::npos) {
    result.address = std::string(item);
    return result;
  }
  result.address = std::string(item.substr(last_blank + 1));
  std::string_view name = item.substr(0, last_blank);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  result.name = std::string(name);
  return result;
}

}  // namespace nodelist
