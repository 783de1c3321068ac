/*
 * Translates between the Charset values and their names. One table, indexed by the enumeration
 * value, gives what is written: the identifier, its level and the iconv name. A second, longer
 * list serves reading, where several identifiers may lead to the same set. An identifier in the
 * first table must also be in the second, or a line written by ChrsLine would not be read back as
 * the same set.
 */
#include "ftn/charset/charset.h"

#include <array>

#include "platform/base/text.h"

namespace charset {
namespace {

struct SetNames {
  Charset set;
  std::string_view chrs;  // the identifier to write
  int level;
  const char* iconv;
};

// In the order of the enumeration.
constexpr std::array<SetNames, kCharsetCount> kSets = {{
    {Charset::kCp437, "CP437", 2, nullptr},
    {Charset::kCp850, "CP850", 2, "CP850"},
    {Charset::kCp852, "CP852", 2, "CP852"},
    {Charset::kCp865, "CP865", 2, "CP865"},
    {Charset::kCp866, "CP866", 2, "CP866"},
    {Charset::kCp1250, "CP1250", 2, "CP1250"},
    {Charset::kCp1251, "CP1251", 2, "CP1251"},
    {Charset::kCp1252, "CP1252", 2, "CP1252"},
    {Charset::kLatin1, "LATIN-1", 2, "ISO-8859-1"},
    {Charset::kLatin2, "LATIN-2", 2, "ISO-8859-2"},
    {Charset::kLatin5, "LATIN-5", 2, "ISO-8859-9"},
    {Charset::kLatin9, "LATIN-9", 2, "ISO-8859-15"},
    {Charset::kKoi8R, "KOI8-R", 2, "KOI8-R"},
    {Charset::kKoi8U, "KOI8-U", 2, "KOI8-U"},
    {Charset::kMac, "CP10000", 2, "MACINTOSH"},
    {Charset::kUtf8, "UTF-8", 4, "UTF-8"},
}};

// Every identifier read, in upper case: the written ones, the obsolete ones
// still found in old messages, and the ISO names some software writes.
struct Alias {
  std::string_view identifier;
  Charset set;
};
// The entries must be in upper case, as the lookup raises its input and then compares exactly; an
// entry with a small letter would never match.
constexpr Alias kAliases[] = {
    {"CP437", Charset::kCp437},    {"IBMPC", Charset::kCp437},
    {"ASCII", Charset::kCp437},    {"CP850", Charset::kCp850},
    {"CP852", Charset::kCp852},    {"CP865", Charset::kCp865},
    {"CP866", Charset::kCp866},    {"+7_FIDO", Charset::kCp866},
    {"+7", Charset::kCp866},       {"CP1250", Charset::kCp1250},
    {"CP1251", Charset::kCp1251},  {"CP1252", Charset::kCp1252},
    {"LATIN-1", Charset::kLatin1}, {"ISO-8859-1", Charset::kLatin1},
    {"LATIN-2", Charset::kLatin2}, {"ISO-8859-2", Charset::kLatin2},
    {"LATIN-5", Charset::kLatin5}, {"ISO-8859-9", Charset::kLatin5},
    {"LATIN-9", Charset::kLatin9}, {"ISO-8859-15", Charset::kLatin9},
    {"KOI8-R", Charset::kKoi8R},   {"KOI8-U", Charset::kKoi8U},
    {"MAC", Charset::kMac},        {"CP10000", Charset::kMac},
    {"UTF-8", Charset::kUtf8},
};

// NamesOf uses the enumeration value as an index, so a row out of place would give a set the names
// of another. Checked at compile time, this also catches a missing row: the array fills up with
// zeroed rows whose set is kCp437, which does not match their index.
constexpr bool InEnumerationOrder() {
  for (std::size_t i = 0; i < kSets.size(); ++i) {
    if (kSets[i].set != static_cast<Charset>(i)) return false;
  }
  return true;
}
static_assert(InEnumerationOrder());

// There is no range check: `set` must be one of the enumerators.
const SetNames& NamesOf(Charset set) { return kSets[static_cast<std::size_t>(set)]; }

}  // namespace

std::optional<Charset> CharsetOfIdentifier(std::string_view identifier) {
  const std::string upper = base::UpperAscii(identifier);
  for (const Alias& alias : kAliases) {
    if (alias.identifier == upper) return alias.set;
  }
  return std::nullopt;
}

std::string_view ChrsIdentifier(Charset set) { return NamesOf(set).chrs; }

int ChrsLevel(Charset set) { return NamesOf(set).level; }

std::string ChrsLine(Charset set) {
  // The octal escape ends after three digits. Written as \x01, it would take the C of CHRS as a
  // further hex digit.
  std::string line = "\001CHRS: ";
  line += ChrsIdentifier(set);
  line += ' ';
  line += std::to_string(ChrsLevel(set));
  return line;
}

const char* IconvName(Charset set) { return NamesOf(set).iconv; }

}  // namespace charset
