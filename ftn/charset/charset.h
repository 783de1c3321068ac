#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace charset {

// The character sets a message can be written in, as its CHRS control line
// names them. A message that names none, or one not listed here, is CP437.
enum class Charset : uint8_t {
  kCp437,
  kCp850,
  kCp852,
  kCp865,
  kCp866,
  kCp1250,
  kCp1251,
  kCp1252,
  kLatin1,  // ISO 8859-1
  kLatin2,  // ISO 8859-2
  kLatin5,  // ISO 8859-9
  kLatin9,  // ISO 8859-15
  kKoi8R,
  kKoi8U,
  kMac,  // Macintosh Roman
  kUtf8,
};
inline constexpr std::size_t kCharsetCount = static_cast<std::size_t>(Charset::kUtf8) + 1;

// The set an identifier of a CHRS line names, in any letter case ("cp866",
// "+7_FIDO", "IBMPC", "LATIN-1"); nothing for an identifier we do not know.
std::optional<Charset> CharsetOfIdentifier(std::string_view identifier);

// The identifier and level a message written in `set` carries, as the
// character-set standard spells them: "CP866" and 2, "UTF-8" and 4. The
// obsolete "MAC" is written as its code-page name "CP10000".
std::string_view ChrsIdentifier(Charset set);
int ChrsLevel(Charset set);
// The control line to store, starting with byte 01h: "\x01CHRS: CP866 2".
std::string ChrsLine(Charset set);

// The name glibc's iconv knows the set by; nothing for CP437, which is
// converted through the program's own table of the PC's glyphs.
const char* IconvName(Charset set);

}  // namespace charset
