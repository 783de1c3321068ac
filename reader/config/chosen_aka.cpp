/*
 * Maps a 0-based slot to a 1-based address, checking the range before reading the slot.
 */
#include "reader/config/chosen_aka.h"

namespace config {

uint8_t ChosenAka(const std::array<reader::Name35, reader::kMaxAkas>& akas, uint16_t selected) {
  if (selected >= akas.size() || akas[selected].empty()) return 1;
  return static_cast<uint8_t>(selected + 1);
}

}  // namespace config
