#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/common/reader_state.h"

namespace echo {

inline constexpr char kBar = '\xB3';
// Area rows keep this many characters of their text before the counts.
inline constexpr std::size_t kAreaRowTextWidth = 58;

// Palette entries of the area list.
inline constexpr uint8_t kPalEcholistNormal = 75;
inline constexpr uint8_t kPalEcholistCurrent = 76;

// `row` cut to 58 characters, then bar, unread, bar, read, bar, deleted, bar,
// total (unread + read + deleted), bar; each count right-aligned in 4 (in
// thousands with a "k" when it needs more: "16k").
std::string BuildAreaRow(std::string_view row, const reader::AreaRecord& counts);

// Rebuilds area rows top..top+height (inclusive) that exist, each from the
// counters of the board of its area (row i is AreaTable slot i + 1).
void RebuildAreaRows(reader::ReaderState& state, uint16_t top, uint16_t height);

// The area view's memory of which rows it last rebuilt: rows are rebuilt
// when the visible rows changed (the view scrolled or changed height), or
// after Invalidate (leaving a message list changes counts while the area
// list is hidden).
class AreaRowRefresh {
 public:
  // Rebuilds when `top` or `height` differs from the remembered ones; true
  // when it did.
  bool Refresh(reader::ReaderState& state, uint16_t top, uint16_t height);
  void Invalidate() { valid_ = false; }

 private:
  uint16_t remembered_top_ = 0;
  uint16_t remembered_height_ = 0;
  bool valid_ = false;  // a fresh view rebuilds on its first draw
};

inline uint8_t AreaRowPaletteEntry(bool cursor) {
  return cursor ? kPalEcholistCurrent : kPalEcholistNormal;
}

}  // namespace echo
