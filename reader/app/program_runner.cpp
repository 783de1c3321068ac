/*
 * Wraps one spawn in the caller's hooks, retaking screen and base in the reverse order of their
 * release.
 */
#include "reader/app/program_runner.h"

#include "reader/app/program_command.h"

namespace reader {

os::SpawnResult RunProgram(const ProgramRunnerHooks& hooks, Reporter& reporter,
                           const std::string& directory, const std::string& program,
                           const std::string& arguments) {
  // An empty directory skips the check. Returning here comes before the base and screen are
  // released, so there is nothing to retake.
  if (!directory.empty() && !hooks.can_enter(directory)) {
    reporter.Error(std::string(1, kCentre) + "Cannot enter directory " + directory);
    return {os::kDosPathNotFound, 0};
  }
  hooks.close_base();
  hooks.suspend_screen();
  const os::SpawnResult result = hooks.spawn(directory, program, arguments);
  hooks.resume_screen();
  hooks.open_base();
  // Waits until the screen is back, since the error is shown in a box. A program that ran but
  // exited non-zero shows none.
  if (result.error != os::kDosOk) {
    // Built in two steps: g++ 12 gives a false -Wrestrict on the
    // one-expression form at -O2.
    std::string text(1, kCentre);
    text += SpawnResultText(result.error);
    reporter.Error(text);
  }
  return result;
}

}  // namespace reader
