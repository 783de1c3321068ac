#pragma once

#include <optional>
#include <string_view>

#include "ftn/charset/charset.h"

namespace charset {

// What a CHRS (or the older CHARSET) control line says.
struct CharsetLine {
  std::string_view identifier;     // as written, a view into the line
  std::optional<Charset> charset;  // nothing for an identifier we do not know
};

// Reads a control line "^ACHRS: <identifier> <level>" or
// "^ACHARSET: <identifier>" as stored: the leading 01h byte may be there or
// not, the blank after the colon too; keyword and identifier are in any
// letter case; the level is ignored and may be missing (UTF-8 is UTF-8 at
// level 2 too). A line ending (CR, LF) at its end is allowed. Nothing when
// the line is no such control line or names no identifier.
std::optional<CharsetLine> ParseCharsetLine(std::string_view line);

// The set a control line names: CP437 when it is no CHRS or CHARSET line or
// names a set we do not know.
Charset CharsetOfLine(std::string_view line);

// The set a message text is written in, the text as stored (lines end in
// CR; a LF after the CR is allowed): the first CHRS or CHARSET control line
// decides, and a later one does not change it. A message marked "IBMPC"
// (which old software wrote for any IBM code page) that also has a control
// line "^ACODEPAGE: 866" is in that code page. With no such line, or an
// identifier we do not know: CP437.
Charset CharsetOfText(std::string_view text);

}  // namespace charset
