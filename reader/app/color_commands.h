#pragma once

#include "reader/colors/palettes.h"
#include "reader/common/reporter.h"

namespace tv {
class Program;
}

namespace reader {

// The colour dialog over the reader's groups and items, on a copy of
// `palette`; unless it is cancelled the copy replaces `palette` (the one in
// use) and the whole screen is drawn anew.
void ChangeColors(tv::Program& program, colors::Palette& palette);

// Writes `palette` to ZOLT.COL in the current directory; a failure is shown
// in an error box.
void SaveColorsCommand(const colors::Palette& palette, Reporter& reporter);

// Replaces `palette` with the one in ZOLT.COL of the current directory and
// redraws; a missing, short or unreadable file, or one that does not hold
// 80 colours, is shown in an error box and the palette stays as it was.
void LoadColorsCommand(colors::Palette& palette, tv::Program& program, Reporter& reporter);

}  // namespace reader
