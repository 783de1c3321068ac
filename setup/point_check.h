#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "setup/point_setup.h"

namespace setup {

// The address in its written form when `text` is a full address (zone, net
// and node given), read by the reader's own parser; `point_wanted` says
// whether it must be a point (an AKA) or a node (the boss). `why` gets the
// reason otherwise.
std::optional<std::string> CheckAddress(std::string_view text, bool point_wanted, std::string& why);

// Everything the files need to work together: a name, one to ten AKAs, the
// boss and its host, a password that fits a packet, folders that fit
// ZOLT.CTL's 70 characters, areas with boards 1..200 each used once, AKA
// and origin numbers that exist. The first fault is returned, in words.
[[nodiscard]] base::Status CheckPoint(const PointSetup& point);

// No area but the one in `except_slot` (0: none) is on `board`.
bool BoardIsFree(const config::Configuration& control, int board, int except_slot);

// The tag of an area: its name up to the first blank.
std::string AreaTag(const config::AreaRecord& area);

}  // namespace setup
