/*
 * Splits the typed crosspost list into lines and finds areas by board or by name. Both lookups run
 * through slots 1 to kMaxAreas to the end, so the last match wins.
 */
#include "reader/compose/crosspost.h"

#include "ftn/address/address.h"
#include "platform/base/text.h"

namespace compose {

std::vector<std::string> CrosspostListLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t cr = text.find('\r', at);
    if (cr == std::string_view::npos) {
      lines.emplace_back(text.substr(at));
      break;
    }
    lines.emplace_back(text.substr(at, cr - at));
    at = cr + 1;
    // In "A\r\n\r\nB" the first pass moves on to index 3, which is again a CR, and so yields the
    // empty middle line.
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

std::string InitialCrosspostList(const reader::ReaderState& state, uint8_t board) {
  std::string name;
  for (int slot = 1; slot <= reader::kMaxAreas; ++slot) {
    const reader::AreaRecord& area = state.AreaTable[static_cast<std::size_t>(slot)];
    if (!area.Name.empty() && area.Board == board) name = area.Name.str();
  }
  return name;
}

uint8_t FindAreaBoard(const reader::ReaderState& state, std::string_view line) {
  const std::string wanted = config::UpperCase(base::TrimBlanks(line));
  uint8_t board = 0;
  for (int slot = 1; slot <= reader::kMaxAreas; ++slot) {
    const reader::AreaRecord& area = state.AreaTable[static_cast<std::size_t>(slot)];
    // Without this a blank line, trimmed to nothing, would match an unnamed slot.
    if (area.Name.empty()) continue;
    const std::string name = config::UpperCase(area.Name);
    // For a name without a blank, find gives npos and substr the whole name.
    if (name == wanted || name.substr(0, name.find(' ')) == wanted) board = area.Board;
  }
  return board;
}

}  // namespace compose
