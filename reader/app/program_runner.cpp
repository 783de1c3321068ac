#include "reader/app/program_runner.h"

#include "reader/app/program_command.h"

namespace reader {

void RunProgram(const ProgramRunnerHooks& hooks, Reporter& reporter, const std::string& directory,
                const std::string& program, const std::string& arguments) {
  if (!directory.empty() && !hooks.can_enter(directory)) {
    reporter.Error(std::string(1, kCentre) + "Cannot enter directory " + directory);
    return;
  }
  hooks.close_base();
  hooks.suspend_screen();
  int result = hooks.spawn(directory, program, arguments);
  hooks.resume_screen();
  hooks.open_base();
  if (result != 0) {
    // Built in two steps: g++ 12 gives a false -Wrestrict on the
    // one-expression form at -O2.
    std::string text(1, kCentre);
    text += SpawnResultText(result);
    reporter.Error(text);
  }
}

}  // namespace reader
