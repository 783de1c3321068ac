#pragma once

#include <string>

#include "platform/tv/program.h"
#include "setup/form_dialog.h"
#include "setup/point_setup.h"

namespace setup {

// The area list: one row per area (board, AKA, origin, tag and
// description) with buttons to add, change and remove an area and to read
// in a file of area tags, and to choose the board of the mail of unknown
// areas (zoltmail's bad board). An area is edited in a form that refuses a board
// outside 1..200 or used by another area, an AKA the point lacks and an
// origin outside 0..9. Esc gives the areas back as they were.
StepEnd RunAreasDialog(tv::Program& program, PointSetup& point, const std::string& title);

// One row of the list.
std::string AreaRow(const config::AreaRecord& area);

}  // namespace setup
