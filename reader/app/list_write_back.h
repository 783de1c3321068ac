#pragma once

#include "ftn/hudson/message_base.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"

namespace reader {

// Writes the changed states of the current view mode's list back, behind the
// "Updating messagebase" bar a list shows when it is left. An empty list has
// nothing to write and shows no bar (its last row would be 0 - 1).
void WriteBackLeftList(ReaderState& state, hudson::MessageBase& base, Progress& progress);

}  // namespace reader
