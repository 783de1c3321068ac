#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// How many columns of the text screen a character takes, by the framework's
// own table, whatever the process locale says: the screen's cells, the
// terminal driver and whoever wraps lines by columns must agree on it.
namespace tv {

enum class CharKind : uint8_t {
  kNarrow,       // an ordinary character: one column
  kWide,         // East Asian Wide or Fullwidth, emoji: two columns
  kCombining,    // a combining mark: no column, drawn over the character before it
  kFormat,       // an invisible format character (bidi controls, ZWJ, ...): dropped
  kControl,      // C0 and C1 controls and DEL: one column, drawn as a picture or U+FFFD
  kUnprintable,  // unassigned, surrogates, noncharacters, above 10FFFFh: one column, U+FFFD
};

namespace char_width_detail {
// The kinds of the Basic Multilingual Plane in two steps, so that drawing
// text of any script costs two loads a character, not a search: the
// plane's 256 blocks of 256 code points, each an index into the distinct
// blocks. Built from the range table on first use.
struct Plane0 {
  std::array<uint16_t, 256> index{};
  std::vector<std::array<CharKind, 256>> blocks;
};
const Plane0& Plane0Kinds();
CharKind KindBeyondPlane0(char32_t code_point);
}  // namespace char_width_detail

// KindOf for a loop over many characters: the tables' addresses are taken
// once, so that stores between the look-ups do not make the compiler load
// them again.
class KindLookup {
 public:
  KindLookup() : KindLookup(char_width_detail::Plane0Kinds()) {}
  CharKind operator()(char32_t code_point) const {
    if (code_point <= 0xFFFF) return blocks_[index_[code_point >> 8]][code_point & 0xFF];
    return char_width_detail::KindBeyondPlane0(code_point);
  }

 private:
  explicit KindLookup(const char_width_detail::Plane0& plane)
      : index_(plane.index.data()), blocks_(plane.blocks.data()) {}

  const uint16_t* index_;
  const std::array<CharKind, 256>* blocks_;
};

inline CharKind KindOf(char32_t code_point) { return KindLookup()(code_point); }

// The columns a character takes when drawn: 2 for kWide, 0 for kCombining and
// kFormat, 1 for everything else (a control or an unprintable character is
// drawn as a one-column glyph in its place).
inline int WidthOfKind(CharKind kind) {
  switch (kind) {
    case CharKind::kWide:
      return 2;
    case CharKind::kCombining:
    case CharKind::kFormat:
      return 0;
    default:
      return 1;
  }
}
inline int CodePointWidth(char32_t code_point) { return WidthOfKind(KindOf(code_point)); }
// The columns of a whole text: the sum of its characters' widths.
int TextWidth(std::u32string_view text);

}  // namespace tv
