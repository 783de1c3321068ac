#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace base {

// The options every program of the package answers before it looks at any
// other argument: the first "--help" or "--version" among `args` (the words
// after the program's name) prints `help`, or "<program> <version>", on
// standard output. Returns the exit code (0) when one of them was answered,
// none when the program is to go on with its arguments.
std::optional<int> AnswerStandardOption(std::span<const std::string> args,
                                        std::string_view program, std::string_view help);

}  // namespace base
