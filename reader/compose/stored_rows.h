#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/common/reader_state.h"

namespace compose {

// The rows of view mode `mode` (0..RowCount-1) in the bytes of the shown
// message's own set (RowCharset). A CP437 message's rows are those bytes
// already; the UTF-8 rows of a message in another set are encoded back into
// it, a character the set has no byte for (U+FFFD for a broken byte) as "?".
// Replies, Forward and Change quote and copy these bytes, as they always
// copied the stored text.
std::vector<std::string> RowsAsStored(const reader::ReaderState& state, uint16_t mode);

}  // namespace compose
