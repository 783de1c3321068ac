#pragma once

#include <optional>

#include "reader/hudson/maintenance.h"

namespace tv {
class Program;
}

namespace reader {

// The Delete Global dialog: sender, subject and date texts, each with a check
// box beside it. Starts with empty texts, "YY-MM-DD" as the date and no box
// checked; nothing when it is cancelled.
std::optional<hudson::GlobalCriteria> RunDeleteGlobalDialog(tv::Program& program);

}  // namespace reader
