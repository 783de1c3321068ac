#pragma once

#include <functional>
#include <string>

#include "platform/os/spawn.h"
#include "reader/common/reporter.h"

namespace reader {

// What running an external program needs from the rest of the reader.
struct ProgramRunnerHooks {
  std::function<void()> close_base;
  std::function<void()> open_base;
  // Hand the terminal to the child, and take it back with a full redraw.
  std::function<void()> suspend_screen;
  std::function<void()> resume_screen;
  std::function<bool(const std::string& directory)> can_enter;
  // Runs `program` with the command tail `arguments` in `directory` (empty:
  // the current one): the DOS error code of program loading (0 when it ran)
  // and the program's exit status.
  std::function<os::SpawnResult(const std::string& directory, const std::string& program,
                                const std::string& arguments)>
      spawn;
};

// Runs a toss, scan, pack or link program, the editor or the shell: the base
// is released while the child runs and the screen is given back to it, then
// both are taken back and a failure to start is shown in an error box. A
// directory that cannot be entered is reported and nothing is run (a DOS
// path-not-found). The spawn's result is returned, for a caller to whom the
// exit status matters (the editor's).
os::SpawnResult RunProgram(const ProgramRunnerHooks& hooks, Reporter& reporter,
                           const std::string& directory, const std::string& program,
                           const std::string& arguments);

}  // namespace reader
