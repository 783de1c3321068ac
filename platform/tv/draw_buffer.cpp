#include "platform/tv/draw_buffer.h"

#include "platform/tv/cell_text.h"

namespace tv {

void DrawBuffer::MoveChar(int x, uint8_t ch, uint8_t attr, int count) {
  for (int i = 0; i < count; ++i) {
    int c = x + i;
    if (c >= 0 && c < width()) cells_[c] = Cell{ch, attr};
  }
}

int DrawBuffer::MoveStr(int x, std::string_view text, uint8_t attr) {
  int n = 0;
  for (char ch : text) {
    int c = x + n++;
    if (c >= 0 && c < width()) cells_[c] = Cell{static_cast<uint8_t>(ch), attr};
  }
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
  if (x >= 0 && x < width()) cells_[x] = Cell{ch, cells_[x].attr};
}

}  // namespace tv
