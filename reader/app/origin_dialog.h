#pragma once

#include "reader/common/reader_state.h"

namespace tv {
class Program;
}

namespace reader {

// Lets the user edit the origin lines 1..9 for the rest of the run; OK keeps
// the changes (ZOLT.CTL is never written).
void RunOriginDialog(tv::Program& program, ReaderState& state);

}  // namespace reader
