/*
 * Splits a command line at its first space and words the result of a program start, keeping no
 * state between calls.
 */
#include "reader/app/program_command.h"

namespace reader {

ProgramCommand SplitCommandLine(std::string_view line) {
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {std::string(line), ""};
  // Double spaces inside the tail survive: "toss -a  b" gives "toss" and "-a  b".
  return {std::string(line.substr(0, space)), std::string(line.substr(space + 1))};
}

std::string SpawnResultText(int result) {
  switch (result) {
    case 2:
      return "File not found";
    case 3:
      return "Path not found";
    case 5:
      return "Access denied";
    case 6:
      return "Invalid handle";
    case 8:
      return "Not enough memory";
    case 10:
      return "Invalid environment";
    case 11:
      return "Invalid format";
    case 18:
      return "No more files";
    default:
      return "Unknown result! [" + std::to_string(result) + "]";
  }
}

}  // namespace reader
