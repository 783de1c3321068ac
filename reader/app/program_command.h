#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reader {

// A configured command line split into the program and its command tail:
// the program is everything before the first space, the tail everything
// after that space (further spaces stay).
struct ProgramCommand {
  std::string program;
  std::string arguments;
};
ProgramCommand SplitCommandLine(std::string_view line);

// The error box text for a non-zero result of starting a program (a DOS
// error code of program loading).
std::string SpawnResultText(int result);

}  // namespace reader
