#pragma once

#include <cstdint>

// How the terminal driver shows a cell: the pure part of it, without curses,
// so that it can be tested alone.
namespace tv {

// The colours and attributes a PC text attribute becomes on a terminal that
// has `colors` colours (0: none). Colours are curses numbers (0 black,
// 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; +8 bright).
//
// - 16 colours or more: foreground and background each take their own of
//   the 16; the attribute's blink bit (bit 7) gives a bright background, as
//   the PC shows it with blinking switched off.
// - 8 colours: a bright foreground is the normal colour drawn bold; the
//   background has 8 colours and the blink bit is ignored.
// - no colour: a non-black background is reverse video, a bright foreground
//   bold, and foreground blue on black (the monochrome adapter's underline
//   attribute) underlined.
struct TerminalColours {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  friend bool operator==(const TerminalColours&, const TerminalColours&) = default;
};
TerminalColours MapAttribute(uint8_t attr, int colors);

// The look-alike of a code-page byte on a terminal that cannot show Unicode:
// a VT100 line-drawing character (the letter of the terminfo acsc string,
// 'q' horizontal line, 'x' vertical line, 'l' 'k' 'm' 'j' corners ...), or 0
// when there is none, and a printable ASCII character, used when there is no
// line-drawing letter or the terminal lacks it.
struct AsciiGlyph {
  char acs = 0;
  char ascii = ' ';
};
AsciiGlyph AsciiLookAlike(uint8_t byte);

// The character a Unicode cell is drawn as: the cell's own when it is a
// printable character of one or two columns; U+FFFD for a control (C0, C1),
// a format character (bidi controls ...), a combining mark on its own and
// everything unprintable, none of which may reach the terminal.
char32_t ShownCodePoint(char32_t code_point);
// The combining mark drawn over a cell: the cell's own when it is one, else
// 0 (nothing drawn).
char32_t ShownMark(uint16_t mark);

}  // namespace tv
