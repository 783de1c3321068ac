#pragma once

#include <array>
#include <cstdint>

#include "reader/common/app_config.h"

namespace config {

// CurrentAka after the Choose-AKA dialog was closed (not with Cancel) with
// radio button `selected` (0-based) on: that address, or address 1 when the
// chosen slot is empty or out of range.
uint8_t ChosenAka(const std::array<reader::Name35, reader::kMaxAkas>& akas, uint16_t selected);

}  // namespace config
