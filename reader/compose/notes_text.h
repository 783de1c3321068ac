#pragma once

#include <string>

#include "reader/common/reader_state.h"

namespace compose {

// The Notes dialog's memo holds this many characters (its record is two
// length bytes and the buffer).
inline constexpr int kNotesBufferSize = 5001;

// The shown message's control lines, each followed by CR LF, in their order
// in the store; a line that would not fit the buffer (with room left for the
// text's closing zero byte) is left out.
std::string NotesText(const reader::ReaderState& state);

}  // namespace compose
