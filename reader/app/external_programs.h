#pragma once

#include <string>

#include "platform/os/spawn.h"

namespace reader {

class ReaderApp;

// The Maintenance menu's programs, each run in the tools directory from its
// configured command line, and the shell.
void RunTossProgram(ReaderApp& app);
void RunScanProgram(ReaderApp& app);
void RunPackProgram(ReaderApp& app);
void RunLinkProgram(ReaderApp& app);
void RunDosShell(ReaderApp& app);
// Runs `program` with `arguments` in `directory` (empty: the current one),
// releasing the base and the screen around it; the spawn's result.
os::SpawnResult RunExternalProgram(ReaderApp& app, const std::string& directory,
                                   const std::string& program, const std::string& arguments);

}  // namespace reader
