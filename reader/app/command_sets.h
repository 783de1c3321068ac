#pragma once

#include <cstdint>
#include <span>

namespace reader {

// The commands (0..255) enabled in each view mode. On every change of the
// view mode the application replaces its whole enabled set with this one.
std::span<const uint16_t> EnabledCommands(uint16_t view_mode);
// As above, for a mode whose list holds `row_count` rows: an empty message
// list enables none of the commands that act on a row (its cursor, its
// marks, its order), so that none of them reads a row that is not there.
std::span<const uint16_t> EnabledCommands(uint16_t view_mode, uint16_t row_count);

}  // namespace reader
