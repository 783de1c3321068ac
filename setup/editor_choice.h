#pragma once

#include <functional>
#include <string>

namespace setup {

using EnvironmentLookup = std::function<const char*(const char*)>;
using ProgramInstalled = std::function<bool(const char*)>;

// The editor the reader would run when ZOLT.CTL names none: $VISUAL, then
// $EDITOR, then the first installed of sensible-editor, nano and vi.
std::string ProposedEditor(const EnvironmentLookup& environment, const ProgramInstalled& installed);

// The same from the process's environment and PATH.
std::string ProposedEditor();

}  // namespace setup
