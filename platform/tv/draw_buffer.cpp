/*
 * Writes bytes, '~'-marked strings and attributes into one row of cells, dropping what falls
 * outside the row on either side; MoveText hands the same cells to PutText for Unicode text.
 */
#include "platform/tv/draw_buffer.h"

#include <algorithm>

#include "platform/tv/cell_text.h"

namespace tv {

void DrawBuffer::MoveChar(int x, uint8_t ch, uint8_t attr, int count) {
  const int from = std::max(x, 0);
  const int to = std::min(x + std::max(count, 0), width());
  if (from < to) std::fill(cells_.begin() + from, cells_.begin() + to, ByteCell(ch, attr));
}

int DrawBuffer::MoveStr(int x, std::string_view text, uint8_t attr) {
  const int n = static_cast<int>(text.size());
  const int from = std::max(x, 0);
  const int to = std::min(x + n, width());
  for (int c = from; c < to; ++c) cells_[c] = ByteCell(static_cast<uint8_t>(text[c - x]), attr);
  return n;
}

int DrawBuffer::MoveCStr(int x, std::string_view text, uint8_t normal, uint8_t hilite) {
  int n = 0;
  bool high = false;
  for (char ch : text) {
    if (ch == '~') {
      high = !high;
      continue;
    }
    // n counts cut-off characters too but no '~' marks, so "~O~K" gives 2 even past the edge.
    int c = x + n++;
    if (c >= 0 && c < width()) cells_[c] = Cell{static_cast<uint8_t>(ch), high ? hilite : normal};
  }
  return n;
}

int DrawBuffer::MoveText(int x, std::u32string_view text, uint8_t attr) {
  return PutText(cells_, x, text, attr);
}

void DrawBuffer::PutAttribute(int x, uint8_t attr, int count) {
  for (int i = 0; i < count; ++i) {
    if (x + i >= 0 && x + i < width()) cells_[x + i].attr = attr;
  }
}

void DrawBuffer::PutChar(int x, uint8_t ch) {
  // Building a new cell keeps the attribute but drops a code point or mark that MoveText left
  // there.
  if (x >= 0 && x < width()) cells_[x] = Cell{ch, cells_[x].attr};
}

}  // namespace tv
