#pragma once

#include <iosfwd>
#include <string>

#include "setup/setup_options.h"

namespace setup {

// The point folder as an absolute path without a trailing "/": `given`
// (empty: the current folder).
std::string PointFolder(const std::string& given);

// zoltinst --non-interactive: reads the point in the folder, applies the
// options, and writes what changes, saying on `out` what each file gains
// and loses. A ZOLT.CTL or ZOLTMAIL.CFG that the reader or zoltmail refuses
// is reported and left alone. Returns the exit code (0 written or
// unchanged, 1 refused or failed).
int RunNonInteractive(const SetupOptions& options, const std::string& editor, std::ostream& out,
                      std::ostream& err);

}  // namespace setup
