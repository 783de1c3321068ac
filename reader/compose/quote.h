#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace compose {

// The initials of the quoted sender: the first character of the name and of
// the word after its first blank; then, when the rest holds a ".", the
// character after each "." (a blank included), else the first character of
// each further word. 'Peter Smith' gives "PS", 'Jan v.d. Berg' "Jvd ".
// With `utf8` the name is UTF-8 and each initial a whole character.
std::string QuoteInitials(std::string_view name, bool utf8 = false);

// " " + initials + "> ": the prefix of a line quoted for the first time.
std::string QuotePrefix(std::string_view initials);

// A quoted line longer than 74 characters is cut at the last blank within
// its first 70 (the blank is dropped); the rest comes back as the
// continuation, under the kept line's own prefix (its text before the first
// blank after its first character) and one blank. The continuation is not
// split again. A shorter line, or one without a blank to cut at, is left
// whole and the continuation is empty. With `utf8` the line is UTF-8 and
// its length counts characters.
std::string SplitQuoteLine(std::string& line, bool utf8 = false);

struct QuoteOptions {
  bool initials = false;       // QuoteInitials
  bool control_lines = false;  // QuoteControlLines
  bool utf8 = false;           // the lines and the sender are UTF-8
  // A netmail has no tearline and origin to leave out: it is quoted to its
  // last line.
  bool to_last_line = false;
};

// The quoted text of a shown message, as AppendQuote writes it: one empty
// line, then display lines 4..count-3 (the header block and the last two
// lines, the tearline and origin, are never quoted; nothing when count < 7),
// or with `to_last_line` 4..count-1, each quoted and split.
// `lines` and `kinds` are the viewer's display lines and their LineKind; a
// line beyond either table counts as an empty line of normal kind. A line
// that already is a quote gets one more ">" at its first ">"; any other line
// loses its leading blanks and gets the prefix. Control lines (kind 2) are
// dropped, or with `control_lines` marked with "@" after the prefix's "> ".
std::vector<std::string> QuoteLines(std::span<const std::string> lines,
                                    std::span<const uint8_t> kinds, int count,
                                    std::string_view sender, const QuoteOptions& options);

}  // namespace compose
