#pragma once

#include <string>

#include "reader/common/reader_state.h"

namespace compose {

// The area open in the reader: AreaTable[CurrentRow[vmAreaList] + 1]; an
// empty record when the cursor is past the table.
const reader::AreaRecord& OpenArea(const reader::ReaderState& state);

// The address an area's messages are written from: Akas[AkaIndex] (address
// 1 when the index is outside 1..10).
std::string AreaAddress(const reader::ReaderState& state, const reader::AreaRecord& area);
// The area's origin text: OriginLines[OriginIndex] (empty outside 0..9).
std::string AreaOrigin(const reader::ReaderState& state, const reader::AreaRecord& area);
// Akas[CurrentAka], the address chosen with Choose AKA.
std::string CurrentAkaAddress(const reader::ReaderState& state);

}  // namespace compose
