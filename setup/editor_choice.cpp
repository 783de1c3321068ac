/*
 * Picks an editor command from the environment, then from the installed programs, then a fixed
 * name, with both lookups passed in as functions.
 */
#include "setup/editor_choice.h"

#include <cstdlib>

#include "platform/os/spawn.h"

namespace setup {

std::string ProposedEditor(const EnvironmentLookup& environment,
                           const ProgramInstalled& installed) {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = environment(name);
    // A variable set to an empty text counts as unset: VISUAL= with EDITOR=joe gives "joe".
    if (value != nullptr && *value != '\0') return value;
  }
  for (const char* program : {"sensible-editor", "nano"}) {
    if (installed(program)) return program;
  }
  // vi is not looked up, so the result is never empty.
  return "vi";
}

std::string ProposedEditor() {
  return ProposedEditor([](const char* name) { return std::getenv(name); },
                        [](const char* program) {
                          int error = 0;
                          (void)os::LocateProgram("", program, &error);
                          return error == os::kDosOk;
                        });
}

}  // namespace setup
