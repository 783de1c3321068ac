#include "platform/tv/cell_text.h"

namespace tv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

int PutText(std::span<Cell> row, int x, std::u32string_view text, uint8_t attr) {
  const int width = static_cast<int>(row.size());
  int column = x;
  // The cell the next combining mark goes with; -1: none.
  int base = -1;
  auto in_row = [width](int c) { return c >= 0 && c < width; };
  for (char32_t c : text) {
    if (c < 0x80) {
      if (in_row(column)) row[column] = Cell{static_cast<uint8_t>(c), attr};
      base = in_row(column) ? column : -1;
      ++column;
      continue;
    }
    switch (KindOf(c)) {
      case CharKind::kNarrow:
        if (in_row(column)) row[column] = Cell{'?', attr, 0, c};
        base = in_row(column) ? column : -1;
        ++column;
        break;
      case CharKind::kControl:
      case CharKind::kUnprintable:
        if (in_row(column)) row[column] = Cell{'?', attr, 0, kReplacement};
        base = in_row(column) ? column : -1;
        ++column;
        break;
      case CharKind::kWide:
        base = -1;
        if (in_row(column) && in_row(column + 1)) {
          row[column] = Cell{'?', attr, 0, c};
          row[column + 1] = Cell{' ', attr, 0, kWideRightHalf};
          base = column;
        } else if (in_row(column)) {
          row[column] = Cell{' ', attr};
        } else if (in_row(column + 1)) {
          row[column + 1] = Cell{' ', attr};
        }
        column += 2;
        break;
      case CharKind::kCombining:
        if (base >= 0 && row[base].mark == 0 && c <= 0xFFFF) {
          row[base].mark = static_cast<uint16_t>(c);
        }
        break;
      case CharKind::kFormat:
        break;
    }
  }
  return column - x;
}

}  // namespace tv
