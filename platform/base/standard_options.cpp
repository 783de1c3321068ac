/*
 * Takes the first help or version request in the arguments, prints its answer and returns 0; with
 * neither present the caller gets nullopt and carries on.
 */
#include "platform/base/standard_options.h"

#include <cstdio>

namespace base {

std::optional<int> AnswerStandardOption(std::span<const std::string> args,
                                        std::string_view program, std::string_view help) {
  for (const std::string& arg : args) {
    std::string text;
    if (arg == "--help") {
      text = help;
    } else if (arg == "--version") {
      text = std::string(program) + " " + ZOLT_VERSION + "\n";
    } else {
      continue;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed here so the answer is out before the caller exits.
    std::fflush(stdout);
    return 0;
  }
  return std::nullopt;
}

}  // namespace base
