#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/point_setup.h"

namespace setup {

struct AreaListing {
  std::string tag;
  std::string description;
};

// The areas of a list file: one tag and an optional description per line,
// or an AREAS.BBS-style list (a first line for the origin, then "path tag
// node..." lines, the nodes being addresses). Blank lines and lines that
// begin with ";" or "#" are skipped.
std::vector<AreaListing> ReadAreaListings(std::string_view text);

// Adds the listed areas that `control` does not hold yet (by tag, in any
// letter case), in order, each on the lowest board no area uses, with AKA 1
// and origin 1 (0 when no origin line is set). Returns how many were added;
// stops when 200 areas are configured or every board is taken.
int AddListedAreas(config::Configuration& control, const std::vector<AreaListing>& listings);

}  // namespace setup
