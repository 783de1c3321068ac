/*
 * Searches the rows of the current view for the search text and reports which characters of a row
 * to mark. ScanForText leaves its position in the reader state, so calling it again goes on after
 * the last hit, and FoundTextIn reads that state when a row is drawn.
 */
#include "reader/echo/text_search.h"

#include <algorithm>

#include "platform/base/text.h"

namespace echo {
namespace {

void UpperInto(std::string_view row, std::string& buffer) {
  buffer.assign(row);
  for (char& c : buffer) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace

bool ScanForText(reader::ReaderState& state, reader::Progress& progress) {
  // Cleared before the early return, so a view without rows drops an old hit too.
  state.SearchHit.reset();
  state.SearchText = base::UpperAscii(state.SearchText);
  const uint16_t mode = state.ViewMode;
  const uint16_t count =
      std::min<uint16_t>(state.RowCount[mode], static_cast<uint16_t>(reader::kRowTableSize));
  if (count == 0) return false;
  const reader::RowTable& rows = state.Rows(mode);
  const std::string& text = state.SearchText;
  std::string row;
  bool found = false;
  progress.ShowProgress(kSearchingText, static_cast<uint16_t>(count - 1));
  // A SearchRow left beyond the end by a longer view examines nothing.
  while (!found && state.SearchRow < count) {
    progress.StepProgress(state.SearchRow);
    UpperInto(rows[state.SearchRow], row);
    // find would match an empty text at position 0 of every row, hence the separate test.
    const std::size_t at = text.empty() ? std::string::npos : row.find(text);
    if (at != std::string::npos) {
      state.SearchPosition = static_cast<uint16_t>(at + 1);
      state.SearchHit = state.SearchRow;
      found = true;
    }
    // Also steps past a hit, so a second match in the same row is not visited.
    ++state.SearchRow;
  }
  progress.CloseProgress();
  return found;
}

std::optional<FoundText> FoundTextIn(const reader::ReaderState& state, int row) {
  if (!state.SearchActive || !state.SearchHit || *state.SearchHit != row) return std::nullopt;
  // Positions are 1-based; 0 would turn into a huge start after the subtraction.
  if (state.SearchPosition == 0) return std::nullopt;
  return FoundText{static_cast<std::size_t>(state.SearchPosition - 1), state.SearchText.size()};
}

std::string TextNotFoundText() { return std::string(1, reader::kCentre) + "Text not found!"; }

}  // namespace echo
