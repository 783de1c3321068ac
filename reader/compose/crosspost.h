#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/common/reader_state.h"

namespace compose {

// The "Crossposted in:" list of the New Message dialog holds at most this
// many characters.
inline constexpr std::size_t kCrosspostListLength = 501;

// The lines of the list: each runs up to the next CR; the CR and an LF right
// after it are skipped; a last line without CR ends with the text (so a text
// ending in CR LF has no empty last line).
std::vector<std::string> CrosspostListLines(std::string_view text);

// What the list starts with: the name of the configured area whose board is
// `board` (the last one, when several share it); empty when none.
std::string InitialCrosspostList(const reader::ReaderState& state, uint8_t board);

// The board of the configured area named `line`: its whole name (tag and
// description, as the list starts with it) or its tag alone, compared
// upper-cased (a..z only) and without the blanks around the line (which the
// memo does not show), the last match winning; 0 when no area has that
// name.
uint8_t FindAreaBoard(const reader::ReaderState& state, std::string_view line);

}  // namespace compose
