#include "reader/echo/text_search.h"

#include <algorithm>

#include "platform/base/cp437.h"
#include "platform/base/text.h"
#include "reader/echo/letter_case.h"
#include "reader/echo/shown_rows.h"

namespace echo {
namespace {

void UpperInto(std::string_view row, std::string& buffer) {
  buffer.assign(row);
  for (char& c : buffer) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// The search text (CP437, as the search line holds it) as characters, its
// letters capitals.
std::u32string UpperCharacters(std::string_view cp437) {
  std::u32string text;
  text.reserve(cp437.size());
  for (char c : cp437) text.push_back(base::Cp437ToUnicode(static_cast<uint8_t>(c)));
  UpperLetters(text);
  return text;
}

// Where the text is in a UTF-8 row, compared character by character with
// the letters of both as capitals: the index of the character it starts at.
std::size_t FindInUtf8Row(std::string_view row, std::u32string_view text) {
  std::u32string characters = DecodeUtf8Row(row);
  UpperLetters(characters);
  return characters.find(text);
}

}  // namespace

bool ScanForText(reader::ReaderState& state, reader::Progress& progress) {
  state.SearchHit.reset();
  state.SearchText = base::UpperAscii(state.SearchText);
  const uint16_t mode = state.ViewMode;
  const uint16_t count =
      std::min<uint16_t>(state.RowCount[mode], static_cast<uint16_t>(reader::kRowTableSize));
  if (count == 0) return false;
  const reader::RowTable& rows = state.Rows(mode);
  const std::string& text = state.SearchText;
  // The rows of a message in another set than CP437 are UTF-8.
  const bool utf8 = RowsAreUtf8(state.RowCharset[mode]);
  // A character CP437 has not is in no CP437 row.
  const bool beyond_cp437 = !state.SearchCharacters.empty();
  std::u32string characters;
  if (utf8) {
    characters = beyond_cp437 ? state.SearchCharacters : UpperCharacters(text);
    UpperLetters(characters);
  }
  std::string row;
  bool found = false;
  progress.ShowProgress(kSearchingText, static_cast<uint16_t>(count - 1));
  // A SearchRow left beyond the end by a longer view examines nothing.
  while (!found && state.SearchRow < count) {
    progress.StepProgress(state.SearchRow);
    std::size_t at = std::string::npos;
    if (!text.empty() && utf8) {
      at = FindInUtf8Row(rows[state.SearchRow], characters);
    } else if (!text.empty() && !beyond_cp437) {
      UpperInto(rows[state.SearchRow], row);
      at = row.find(text);
    }
    if (at != std::string::npos) {
      state.SearchPosition = static_cast<uint16_t>(at + 1);
      state.SearchHit = state.SearchRow;
      found = true;
    }
    ++state.SearchRow;
  }
  progress.CloseProgress();
  return found;
}

std::optional<FoundText> FoundTextIn(const reader::ReaderState& state, int row) {
  if (!state.SearchActive || !state.SearchHit || *state.SearchHit != row) return std::nullopt;
  if (state.SearchPosition == 0) return std::nullopt;
  const std::size_t length =
      state.SearchCharacters.empty() ? state.SearchText.size() : state.SearchCharacters.size();
  return FoundText{static_cast<std::size_t>(state.SearchPosition - 1), length};
}

void SetSearchText(reader::ReaderState& state, std::string_view typed) {
  state.SearchText.clear();
  state.SearchCharacters = DecodeUtf8Row(typed);
  bool fits = true;
  for (char32_t c : state.SearchCharacters) {
    const uint8_t byte = c < 0x80 ? static_cast<uint8_t>(c) : base::UnicodeToCp437(c, 0);
    fits = fits && byte >= 0x20;
    state.SearchText.push_back(byte >= 0x20 ? static_cast<char>(byte) : '?');
  }
  if (fits) state.SearchCharacters.clear();
}

std::string TextNotFoundText() { return std::string(1, reader::kCentre) + "Text not found!"; }

}  // namespace echo
