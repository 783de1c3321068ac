#pragma once

#include "reader/common/reader_state.h"

namespace tv {
class Program;
}

namespace reader {

// Lets the user choose which of the own addresses is in use: the ten
// addresses are shown beside a column of radio buttons; anything but Cancel
// makes the chosen one CurrentAka (address 1 when its slot is empty).
void RunChooseAkaDialog(tv::Program& program, ReaderState& state);

}  // namespace reader
