/*
 * Collects the control lines in use into one text in a single pass.
 */
#include "reader/compose/notes_text.h"

namespace compose {

std::string NotesText(const reader::ReaderState& state) {
  constexpr std::size_t kRoom = kNotesBufferSize - 1;
  std::string text;
  for (int i = 0; i < reader::kMaxHiddenLines; ++i) {
    if (!state.HiddenLineUsed[i]) continue;
    const std::string& line = state.HiddenLines[i];
    // Skips instead of stopping, so a shorter line further on can still fit.
    if (text.size() + line.size() + 2 > kRoom) continue;
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace compose
