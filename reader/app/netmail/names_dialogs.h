#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/nodelist/name_item.h"
#include "reader/nodelist/nodelist_lookup.h"

namespace tv {
class Program;
}

namespace reader {

// The "Names" dialog over the nodelist matches of a recipient, the first one
// focused: on OK the name and address of the focused match (taken back from
// its item text), nothing on any other answer.
std::optional<nodelist::NameAndAddress> RunNamesDialog(
    tv::Program& program, const std::vector<nodelist::NameEntry>& matches);

// The "Name not found!" dialog for a recipient the nodelist does not know:
// on OK the address typed (possibly empty), nothing on any other answer.
std::optional<std::string> RunNameNotFoundDialog(tv::Program& program, std::string_view name);

}  // namespace reader
