#include "platform/tv/cell_text.h"

namespace tv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

int PutText(std::span<Cell> row, int x, std::u32string_view text, uint8_t attr) {
  const KindLookup kind_of;
  Cell* const cells = row.data();
  const unsigned width = static_cast<unsigned>(row.size());
  // Whether a column is in the row (a negative one is not: it wraps to a
  // large unsigned value).
  auto in_row = [width](int c) { return static_cast<unsigned>(c) < width; };
  int column = x;
  // The cell the next combining mark goes with; -1: none.
  int base = -1;
  for (char32_t c : text) {
    // ASCII, the common case, is stored as its code-page byte.
    if (c < 0x80) {
      if (in_row(column)) {
        cells[column] = ByteCell(static_cast<uint8_t>(c), attr);
        base = column;
      } else {
        base = -1;
      }
      ++column;
      continue;
    }
    const CharKind kind = kind_of(c);
    if (kind == CharKind::kNarrow) {
      if (in_row(column)) {
        cells[column] = CodePointCell('?', attr, c);
        base = column;
      } else {
        base = -1;
      }
      ++column;
      continue;
    }
    switch (kind) {
      case CharKind::kNarrow:  // taken above
      case CharKind::kControl:
      case CharKind::kUnprintable: {
        // What is not printable (C1 controls among it) is never stored.
        if (in_row(column)) {
          cells[column] = Cell{'?', attr, 0, kReplacement};
          base = column;
        } else {
          base = -1;
        }
        ++column;
        break;
      }
      case CharKind::kWide:
        base = -1;
        if (in_row(column) && in_row(column + 1)) {
          cells[column] = CodePointCell('?', attr, c);
          cells[column + 1] = Cell{' ', attr, 0, kWideRightHalf};
          base = column;
        } else if (in_row(column)) {
          cells[column] = Cell{' ', attr};
        } else if (in_row(column + 1)) {
          cells[column + 1] = Cell{' ', attr};
        }
        column += 2;
        break;
      case CharKind::kCombining:
        if (base >= 0 && cells[base].mark == 0 && c <= 0xFFFF) {
          cells[base].mark = static_cast<uint16_t>(c);
        }
        break;
      case CharKind::kFormat:
        break;
    }
  }
  return column - x;
}

}  // namespace tv
