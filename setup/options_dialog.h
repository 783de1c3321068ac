#pragma once

#include <string>

#include "platform/tv/program.h"
#include "setup/form_dialog.h"
#include "setup/point_setup.h"

namespace setup {

// The three options of ZOLT.CTL as check boxes: quote with initials, quote
// control lines, show area statistics.
StepEnd RunOptionsDialog(tv::Program& program, PointSetup& point, const std::string& title);

}  // namespace setup
