#pragma once

#include <cstdint>
#include <string_view>

// How many columns of the text screen a character takes, by the framework's
// own table, whatever the process locale says: the screen's cells, the
// terminal driver and whoever wraps lines by columns must agree on it.
namespace tv {

enum class CharKind : uint8_t {
  kNarrow,       // an ordinary character: one column
  kWide,         // East Asian Wide or Fullwidth, emoji: two columns
  kCombining,    // a combining mark: no column, drawn over the character before it
  kFormat,       // an invisible format character (bidi controls, ZWJ, ...): dropped
  kControl,      // C0 and C1 controls and DEL: one column, drawn as a visible glyph
  kUnprintable,  // unassigned, surrogates, noncharacters, above 10FFFFh: one column, drawn as U+FFFD
};

CharKind KindOf(char32_t code_point);

// The columns a character takes when drawn: 2 for kWide, 0 for kCombining and
// kFormat, 1 for everything else (a control or an unprintable character is
// drawn as a one-column glyph in its place).
int CodePointWidth(char32_t code_point);
// The columns of a whole text: the sum of its characters' widths.
int TextWidth(std::u32string_view text);

}  // namespace tv
