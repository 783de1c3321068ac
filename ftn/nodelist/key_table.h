#pragma once

#include <array>
#include <cstdint>

namespace nodelist {

// The capitals of the text-mode character set, for keywords and keys: the
// name index is sorted by its names through this table, and a name is
// looked up through it.
std::array<uint8_t, 256> BuildUpperCaseTable();

}  // namespace nodelist
