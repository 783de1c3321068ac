/*
 * Turns the contents of a screen cell into what a terminal can show, without calling curses.
 * Colours are worked out on each call from the attribute and the colour count. Code-page bytes go
 * through a 256-entry table that is filled once, during static initialisation, and then only read.
 * Unicode characters and marks are filtered by their KindOf class.
 */
#include "platform/tv/ncurses/cell_mapping.h"

#include <array>
#include <string_view>

#include "platform/tv/terminal/char_width.h"

namespace tv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to
// curses colour numbers.
constexpr int kPcToCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// ASCII look-alikes of 00h..1Fh, 80h..AFh and E0h..FFh.
constexpr std::string_view kLowAscii = " oov***.#o#MFdd*><|!PS_|^v><L-^v";
constexpr std::string_view kAccentedAscii = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";
constexpr std::string_view kGreekAscii = "aBGpSsutFOOd8oen=+><()/~o..vn2# ";
// The lengths must match the byte ranges, since BuildLookAlikes indexes these strings by offset:
// F1h reads kGreekAscii[0x11], which is '+'.
static_assert(kLowAscii.size() == 32 && kAccentedAscii.size() == 48 && kGreekAscii.size() == 32);

// Works in two passes: the first gives each byte an ASCII character and no line-drawing letter,
// the second replaces whole entries for the bytes listed in kLines. Bytes B0h..DFh start as '?'
// and rely on the second pass for their real look-alike.
std::array<AsciiGlyph, 256> BuildLookAlikes() {
  std::array<AsciiGlyph, 256> t{};
  for (int b = 0; b < 256; ++b) {
    char c = '?';
    if (b < 0x20)
      c = kLowAscii[b];
    else if (b < 0x7F)
      c = static_cast<char>(b);
    else if (b == 0x7F)
      c = '^';
    else if (b < 0xB0)
      c = kAccentedAscii[b - 0x80];
    else if (b >= 0xE0)
      c = kGreekAscii[b - 0xE0];
    t[b].ascii = c;
  }
  struct Line {
    const char* bytes;
    char acs;
    char ascii;
  };
  // The box-drawing block B0h..DFh: single and double lines both become the
  // terminal's one kind of line.
  const Line kLines[] = {
      {"\xB3\xBA", 'x', '|'},
      {"\xC4\xCD", 'q', '-'},
      {"\xDA\xC9\xD5\xD6", 'l', '+'},
      {"\xBF\xBB\xB7\xB8", 'k', '+'},
      {"\xC0\xC8\xD3\xD4", 'm', '+'},
      {"\xD9\xBC\xBD\xBE", 'j', '+'},
      {"\xC3\xC6\xC7\xCC", 't', '+'},
      {"\xB4\xB5\xB6\xB9", 'u', '+'},
      {"\xC2\xD1\xD2\xCB", 'w', '+'},
      {"\xC1\xCF\xD0\xCA", 'v', '+'},
      {"\xC5\xD7\xD8\xCE", 'n', '+'},
      {"\xB0\xB1", 'a', '#'},
      {"\xB2", 'h', '#'},
      {"\xDB", '0', '#'},
      {"\xDC", 0, '_'},
      {"\xDD\xDE", 0, '|'},
      {"\xDF", 0, '-'},
      // Pictures with a line-drawing counterpart.
      {"\x18\x1E", '-', '^'},
      {"\x19\x1F", '.', 'v'},
      {"\x1A\x10", '+', '>'},
      {"\x1B\x11", ',', '<'},
      {"\x04", '`', '*'},
      {"\x07\xF9\xFA", '~', '.'},
      {"\xF8", 'f', 'o'},
      {"\xF1", 'g', '+'},
      {"\xF3", 'y', '<'},
      {"\xF2", 'z', '>'},
      {"\xE3", '{', 'p'},
      {"\x9C", '}', 'L'},
      {"\xFE", 0, '#'},
  };
  for (const Line& line : kLines) {
    // The byte lists end at their NUL, so byte 00h cannot be listed here. The cast keeps bytes
    // from 80h up from becoming negative indexes where char is signed.
    for (const char* p = line.bytes; *p; ++p) {
      t[static_cast<uint8_t>(*p)] = AsciiGlyph{line.acs, line.ascii};
    }
  }
  return t;
}

const std::array<AsciiGlyph, 256> kLookAlikes = BuildLookAlikes();

}  // namespace

TerminalColours MapAttribute(uint8_t attr, int colors) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x0F;
  TerminalColours c;
  if (colors <= 0) {
    c.foreground = 7;
    c.background = 0;
    c.reverse = (bg & 7) != 0;
    c.bold = (fg & 8) != 0;
    // Reverse wins over underline: 01h is underlined, 71h is only reversed. 09h is both bold and
    // underlined.
    c.underline = !c.reverse && (fg & 7) == 1;
    return c;
  }
  if (colors >= 16) {
    // The low three bits are reordered and the bright bit is added back: 9Fh gives foreground 7 +
    // 8 = 15 and background 4 + 8 = 12.
    c.foreground = kPcToCurses[fg & 7] + (fg & 8);
    c.background = kPcToCurses[bg & 7] + (bg & 8);
    return c;
  }
  // Reached with 1 to 15 colours. CEh gives foreground 3 with bold, and background 1 with its top
  // bit dropped.
  c.foreground = kPcToCurses[fg & 7];
  c.background = kPcToCurses[bg & 7];
  c.bold = (fg & 8) != 0;
  return c;
}

AsciiGlyph AsciiLookAlike(uint8_t byte) { return kLookAlikes[byte]; }

char32_t ShownCodePoint(char32_t code_point) {
  const CharKind kind = KindOf(code_point);
  return kind == CharKind::kNarrow || kind == CharKind::kWide ? code_point : kReplacement;
}

char32_t ShownMark(uint16_t mark) {
  // Zero means no mark, so it is ruled out before the class is asked for.
  return mark != 0 && KindOf(mark) == CharKind::kCombining ? mark : 0;
}

}  // namespace tv
