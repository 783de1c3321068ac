#pragma once

#include <string_view>

namespace reader {

// The About dialog's 14 information lines and 46 credits lines (each at
// most 31 characters, the width of the dialog's interior). An index at or
// beyond the count gives an empty line.
inline constexpr int kInfoLineCount = 14;
inline constexpr int kCreditsLineCount = 46;
std::string_view InfoLine(int index);
std::string_view CreditsLine(int index);

}  // namespace reader
