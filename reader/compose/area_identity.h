#pragma once

#include <string>

#include "reader/common/reader_state.h"

namespace compose {

// The address an area's messages are written from: Akas[AkaIndex] (address
// 1 when the index is outside 1..10).
std::string AreaAddress(const reader::ReaderState& state, const reader::AreaRecord& area);
// The area's origin text: OriginLines[OriginIndex] (empty outside 0..9).
std::string AreaOrigin(const reader::ReaderState& state, const reader::AreaRecord& area);
// Akas[CurrentAka], the address chosen with Choose AKA.
std::string CurrentAkaAddress(const reader::ReaderState& state);

}  // namespace compose
