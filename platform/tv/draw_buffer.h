#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/tv/terminal/terminal.h"

namespace tv {

// One line of cells that a view fills before writing it with
// View::WriteLine. Writes beyond the end are cut off.
class DrawBuffer {
 public:
  explicit DrawBuffer(int width) : cells_(width > 0 ? width : 0, Cell{' ', 0x07}) {}

  int width() const { return static_cast<int>(cells_.size()); }
  const std::vector<Cell>& cells() const { return cells_; }
  Cell& operator[](int i) { return cells_[i]; }
  const Cell& operator[](int i) const { return cells_[i]; }

  // `count` copies of `ch` in `attr` from column `x`.
  void MoveChar(int x, uint8_t ch, uint8_t attr, int count);
  // The bytes of `text` from column `x`; returns the number of cells written.
  int MoveStr(int x, std::string_view text, uint8_t attr);
  // `text` with '~' marks toggling between `normal` and `hilite`; returns the
  // number of cells written.
  int MoveCStr(int x, std::string_view text, uint8_t normal, uint8_t hilite);
  // Unicode text (code points; UTF-8 is decoded by the caller, with
  // base::DecodeUtf8At) from column `x`, by display columns: a wide
  // character takes two, a combining mark none; see PutText (cell_text.h)
  // for what becomes of characters that do not fit or are not printable.
  // Returns the number of columns the text takes.
  int MoveText(int x, std::u32string_view text, uint8_t attr);
  // Changes only the attribute of `count` cells.
  void PutAttribute(int x, uint8_t attr, int count = 1);
  // Changes only the character of one cell (to a code-page byte).
  void PutChar(int x, uint8_t ch);

 private:
  std::vector<Cell> cells_;
};

}  // namespace tv
