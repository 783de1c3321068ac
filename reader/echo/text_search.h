#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"

namespace echo {

// The text search over the rows of the current view: the message list, the
// lines of the shown message (its header block included), the netmail list
// or the lines of the shown netmail.
inline constexpr std::size_t kSearchTextLength = 40;
inline constexpr std::string_view kSearchingText = "Searching...";

// Looks for SearchText (upper-cased first, a..z only) in the rows of the
// current view mode from SearchRow on, each row upper-cased the same way;
// in the UTF-8 rows of a message in another set (RowCharset) the search
// text's CP437 characters are looked for among the row's characters, the
// letters of Latin, Greek and Cyrillic of both taken as capitals,
// with the "Searching..." box. On a hit, SearchHit is that row,
// SearchPosition the 1-based position of its first match, and SearchRow
// the row after it; without one SearchRow ends at the row count. An empty
// text matches nothing. Returns whether it found the text.
bool ScanForText(reader::ReaderState& state, reader::Progress& progress);

// Takes the text typed in the search line (UTF-8) as SearchText, in CP437,
// and, when a character has no CP437 byte, SearchCharacters.
void SetSearchText(reader::ReaderState& state, std::string_view typed);

std::string TextNotFoundText();

// The characters of row `row` that a message view marks as the found text:
// from the 0-based `start`, as many as the search text has (bytes of a CP437
// row, characters of a UTF-8 one). Nothing unless a
// search runs (SearchActive) and `row` is its hit row.
struct FoundText {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const FoundText&, const FoundText&) = default;
};
std::optional<FoundText> FoundTextIn(const reader::ReaderState& state, int row);

}  // namespace echo
