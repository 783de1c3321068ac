#pragma once

#include <string>
#include <vector>

#include "platform/tv/program.h"
#include "setup/form_dialog.h"
#include "setup/point_files.h"

namespace setup {

// The rows that say what writing does to each file: new, unchanged, or
// its lines that go ("- ") and come ("+ ") and the NAME.bak it is kept as.
std::vector<std::string> ChangeRows(const std::vector<PlannedFile>& files);

// The last step: the change rows in a list, "Write" (Enter) and Cancel
// (Esc, back to the steps). kNext means the user chose to write.
StepEnd RunChangesDialog(tv::Program& program, const std::vector<PlannedFile>& files,
                         const std::string& title);

}  // namespace setup
