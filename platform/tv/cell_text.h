#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/tv/terminal/terminal.h"

namespace tv {

// Cells made as one 64-bit value, so that the compiler stores each with one
// write instead of one per field: the byte calls and PutText write every
// cell of every row drawn.
static_assert(sizeof(Cell) == 8 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1 &&
              offsetof(Cell, mark) == 2 && offsetof(Cell, code_point) == 4);
static_assert(std::endian::native == std::endian::little);
inline Cell ByteCell(uint8_t ch, uint8_t attr) {
  return std::bit_cast<Cell>(static_cast<uint64_t>(ch) | static_cast<uint64_t>(attr) << 8);
}
inline Cell CodePointCell(uint8_t ch, uint8_t attr, char32_t code_point) {
  return std::bit_cast<Cell>(static_cast<uint64_t>(ch) | static_cast<uint64_t>(attr) << 8 |
                             static_cast<uint64_t>(code_point) << 32);
}

// Writes Unicode text into a row of cells from column `x`, by display
// columns (CodePointWidth), and returns the number of columns the text
// takes, whether or not all of it fits. Cells outside the row are not
// touched.
//
// - Code points below 80h are stored as the code-page byte they are, a
//   control (00h..1Fh, 7Fh) as the code page's picture for it, so ASCII
//   text is exactly what the byte calls draw.
// - A wide character takes its cell and the next; one that does not fit
//   whole (at the row's right edge, or half left of column 0) leaves a
//   blank in the column that is in the row.
// - A combining mark goes with the character before it, when that was
//   written by the same call and has none yet; otherwise it is dropped.
// - Format characters (bidi controls, zero-width joiners) are dropped.
// - C1 controls and code points that are no printable character become
//   U+FFFD.
int PutText(std::span<Cell> row, int x, std::u32string_view text, uint8_t attr);

}  // namespace tv
