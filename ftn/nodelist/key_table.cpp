/*
 * Precomputes the CP437 capital of each byte value.
 */
#include "ftn/nodelist/key_table.h"

#include "platform/base/cp437.h"

namespace nodelist {

std::array<uint8_t, 256> BuildUpperCaseTable() {
  std::array<uint8_t, 256> table;
  // The counter is an int because a uint8_t would never reach 256.
  for (int c = 0; c < 256; ++c) table[c] = base::Cp437UpperCase(static_cast<uint8_t>(c));
  return table;
}

}  // namespace nodelist
