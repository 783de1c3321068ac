/*
 * Runs outside programs while the reader gives up the message base and the screen. Each call wraps
 * the app's own operations as hooks and hands them to RunProgram, which decides when they are
 * used. The Maintenance programs take their command line from the configuration and run in
 * ToolsDir, while the shell gets an empty directory. A program that was not found is also noted in
 * the app, whichever entry point was used.
 */
#include "reader/app/external_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/spawn.h"
#include "reader/app/program_command.h"
#include "reader/app/program_runner.h"
#include "reader/app/reader_app.h"

namespace reader {
namespace {

// stat follows links, so a link to a directory counts; X_OK on a directory means the right to
// enter it, not to run it.
bool CanEnter(const std::string& directory) {
  struct stat st;
  return ::stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(directory.c_str(), X_OK) == 0;
}

void RunConfigured(ReaderApp& app, const std::string& command_line) {
  ProgramCommand command = SplitCommandLine(command_line);
  (void)RunExternalProgram(app, app.state().Config.ToolsDir.str(), command.program,
                           command.arguments);
}

}  // namespace

os::SpawnResult RunExternalProgram(ReaderApp& app, const std::string& directory,
                                   const std::string& program, const std::string& arguments) {
  // Filled by position: the first four hooks all take no arguments, so a swapped pair would still
  // compile. The base path is read when the hook runs, not here.
  ProgramRunnerHooks hooks{
      [&app] { app.base().Close(); },
      [&app] { app.base().Open(app.state().Config.MsgBaseDir.str()); },
      [&app] { app.Suspend(); },
      [&app] { app.Resume(); },
      CanEnter,
      [&app](const std::string& dir, const std::string& prog, const std::string& args) {
        return app.runner().Run(dir, prog, args);
      }};
  const os::SpawnResult result = RunProgram(hooks, app.reporter(), directory, program, arguments);
  if (result.error == os::kDosFileNotFound) app.NoteMissingProgram({program, directory});
  return result;
}

void RunTossProgram(ReaderApp& app) { RunConfigured(app, app.state().Config.TossCommand.str()); }
void RunScanProgram(ReaderApp& app) { RunConfigured(app, app.state().Config.ScanCommand.str()); }
void RunPackProgram(ReaderApp& app) { RunConfigured(app, app.state().Config.PackCommand.str()); }
void RunLinkProgram(ReaderApp& app) { RunConfigured(app, app.state().Config.LinkCommand.str()); }

void RunDosShell(ReaderApp& app) { (void)RunExternalProgram(app, "", os::ShellProgram(), ""); }

}  // namespace reader
