#pragma once

#include <cstddef>

#include "platform/tv/terminal/char_width.h"

namespace tv {

// A run of code points of one kind.
struct CharKindRange {
  char32_t first;
  char32_t last;
  CharKind kind;
};

// The runs from 0300h on that are not kNarrow, sorted and disjoint; every
// code point 0300h..10FFFFh outside them is kNarrow.
extern const CharKindRange kCharKindRanges[];
extern const std::size_t kCharKindRangeCount;

}  // namespace tv
