#include "platform/base/standard_options.h"

namespace base {

StandardOption FindStandardOption(std::span<const std::string> args) {
  for (const std::string& arg : args) {
    if (arg == "--help") return StandardOption::kHelp;
    if (arg == "--version") return StandardOption::kVersion;
  }
  return StandardOption::kNone;
}

std::string VersionText(std::string_view program) {
  return std::string(program) + " " + ZOLT_VERSION + "\n";
}

}  // namespace base
