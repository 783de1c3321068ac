/*
 * Classifies code points by binary search in the sorted range table, and caches the answers for
 * the first plane in a two-step table where equal blocks are stored once. TextWidth adds up the
 * resulting widths.
 */
#include "platform/tv/terminal/char_width.h"

#include <algorithm>

#include "platform/tv/terminal/char_kind_table.h"

namespace tv {
namespace {

constexpr char32_t kFirstRanged = 0x0300;
constexpr char32_t kLastCodePoint = 0x10FFFF;

CharKind SearchRanges(char32_t c) {
  const CharKindRange* begin = kCharKindRanges;
  const CharKindRange* end = kCharKindRanges + kCharKindRangeCount;
  // Finds the first run that starts after `c`; only the run before it can hold `c`. With runs
  // 10-20 and 30-40, 25 steps back to 10-20, lies past its end and is narrow.
  const CharKindRange* it = std::upper_bound(
      begin, end, c, [](char32_t v, const CharKindRange& r) { return v < r.first; });
  if (it == begin) return CharKind::kNarrow;
  --it;
  return c <= it->last ? it->kind : CharKind::kNarrow;
}

CharKind ClassifyInPlane0(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return CharKind::kControl;
  if (c < kFirstRanged) return CharKind::kNarrow;
  return SearchRanges(c);
}

std::array<CharKind, 256> BlockOfPlane0(int block) {
  std::array<CharKind, 256> kinds{};
  for (int i = 0; i < 256; ++i) kinds[i] = ClassifyInPlane0(static_cast<char32_t>(block * 256 + i));
  return kinds;
}

char_width_detail::Plane0 BuildPlane0() {
  char_width_detail::Plane0 plane;
  for (int b = 0; b < 256; ++b) {
    const std::array<CharKind, 256> kinds = BlockOfPlane0(b);
    auto found = std::find(plane.blocks.begin(), plane.blocks.end(), kinds);
    // When no equal block exists, this is the current size, the very index push_back then fills.
    plane.index[b] = static_cast<uint16_t>(found - plane.blocks.begin());
    if (found == plane.blocks.end()) plane.blocks.push_back(kinds);
  }
  return plane;
}

}  // namespace

namespace char_width_detail {

const Plane0& Plane0Kinds() {
  static const Plane0 plane = BuildPlane0();
  return plane;
}

CharKind KindBeyondPlane0(char32_t c) {
  // Tested first, because the search would call anything past the last run narrow.
  if (c > kLastCodePoint) return CharKind::kUnprintable;
  return SearchRanges(c);
}

}  // namespace char_width_detail

int TextWidth(std::u32string_view text) {
  const KindLookup kind_of;
  int width = 0;
  for (char32_t c : text) width += WidthOfKind(kind_of(c));
  return width;
}

}  // namespace tv
