#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace config {

// The origin-lines dialog edits OriginLines[1..9] in ten input lines of at
// most 60 characters. The table has no entry for the tenth line: it starts
// empty and what is typed into it is not kept.
inline constexpr std::size_t kOriginInputLength = 60;
inline constexpr std::size_t kOriginInputLines = 10;

using OriginTable = std::array<std::string, 10>;  // OriginLines[0..9]
using OriginInputs = std::array<std::string, kOriginInputLines>;

// The texts the dialog's input lines start with: OriginLines[1..9] cut to 60
// characters, then an empty tenth line.
OriginInputs OriginDialogTexts(const OriginTable& origin_lines);

// Stores the input lines 1..9 of a dialog closed with OK back into
// OriginLines[1..9]; entry 0 and the tenth line are left alone. A line still
// showing what it was given keeps its full origin, so that opening the dialog
// and pressing OK never cuts an origin longer than the input line.
void StoreOriginDialogTexts(const OriginInputs& inputs, OriginTable& origin_lines);

}  // namespace config
