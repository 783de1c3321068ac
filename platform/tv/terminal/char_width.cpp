#include "platform/tv/terminal/char_width.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/tv/terminal/char_kind_table.h"

namespace tv {
namespace {

constexpr char32_t kFirstRanged = 0x0300;
constexpr char32_t kLastCodePoint = 0x10FFFF;

CharKind SearchRanges(char32_t c) {
  const CharKindRange* begin = kCharKindRanges;
  const CharKindRange* end = kCharKindRanges + kCharKindRangeCount;
  const CharKindRange* it =
      std::upper_bound(begin, end, c, [](char32_t v, const CharKindRange& r) { return v < r.first; });
  if (it == begin) return CharKind::kNarrow;
  --it;
  return c <= it->last ? it->kind : CharKind::kNarrow;
}

// The kinds of the Basic Multilingual Plane in two steps, so that drawing
// text of any script costs two loads a character instead of a search: the
// plane's 256 blocks of 256 code points, each an index into the distinct
// blocks. Built before main from the range table, like the other tables.
class PlaneTable {
 public:
  PlaneTable() {
    std::array<CharKind, 256> block{};
    for (int b = 0; b < 256; ++b) {
      for (int i = 0; i < 256; ++i) block[i] = Classify(static_cast<char32_t>(b * 256 + i));
      auto found = std::find(blocks_.begin(), blocks_.end(), block);
      index_[b] = static_cast<uint16_t>(found - blocks_.begin());
      if (found == blocks_.end()) blocks_.push_back(block);
    }
  }

  CharKind operator[](char32_t c) const { return blocks_[index_[c >> 8]][c & 0xFF]; }

 private:
  static CharKind Classify(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return CharKind::kControl;
    if (c < kFirstRanged) return CharKind::kNarrow;
    return SearchRanges(c);
  }

  std::array<uint16_t, 256> index_{};
  std::vector<std::array<CharKind, 256>> blocks_;
};

const PlaneTable kPlane;

}  // namespace

CharKind KindOf(char32_t c) {
  if (c <= 0xFFFF) return kPlane[c];
  if (c > kLastCodePoint) return CharKind::kUnprintable;
  return SearchRanges(c);
}

int CodePointWidth(char32_t c) {
  switch (KindOf(c)) {
    case CharKind::kWide:
      return 2;
    case CharKind::kCombining:
    case CharKind::kFormat:
      return 0;
    default:
      return 1;
  }
}

int TextWidth(std::u32string_view text) {
  int width = 0;
  for (char32_t c : text) width += CodePointWidth(c);
  return width;
}

}  // namespace tv
