#pragma once

#include <cstdint>
#include <span>

namespace reader {

// The commands (0..255) enabled in each view mode. On every change of the
// view mode the application replaces its whole enabled set with this one.
std::span<const uint16_t> EnabledCommands(uint16_t view_mode);

}  // namespace reader
