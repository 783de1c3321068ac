#pragma once

#include <span>
#include <string>
#include <string_view>

namespace base {

// The options every program of the package answers before it looks at any
// other argument.
enum class StandardOption { kNone, kHelp, kVersion };

// The first "--help" or "--version" among `args` (the words after the
// program's name); kNone when there is neither.
StandardOption FindStandardOption(std::span<const std::string> args);

// What --version prints: "<program> <version>" and a line end, the version
// being the package's.
std::string VersionText(std::string_view program);

}  // namespace base
