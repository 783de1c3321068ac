/*
 * Finds out which character set a stored message names in its control lines. ValueOf does the
 * matching for a single line, and ParseCharsetLine and CodepageOfLine build on it. CharsetOfText
 * walks through the lines of a message, keeps the first result of each kind and weighs them only
 * after the walk, as the two lines may come in either order.
 */
#include "ftn/charset/charset_line.h"

#include <string>

#include "platform/base/text.h"

namespace charset {
namespace {

constexpr char kControlMark = '\x01';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

// The value after "<keyword>:" of a control line (the 01h byte optional),
// blanks before it removed; nothing when the line has another keyword.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view keyword) {
  line = WithoutLineEnd(line);
  if (!line.empty() && line.front() == kControlMark) line.remove_prefix(1);
  // The length test comes first, so that the index is inside the line. The colon must follow the
  // keyword directly: "CHRSX:" and "CHRS :" fail here.
  if (line.size() <= keyword.size() || line[keyword.size()] != ':') return std::nullopt;
  if (base::UpperAscii(line.substr(0, keyword.size())) != keyword) return std::nullopt;
  line.remove_prefix(keyword.size() + 1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  return line;
}

std::string_view FirstWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return text.substr(0, end);
}

// "^ACODEPAGE: 866" (or "CP866"): the code page it names, if we know it.
std::optional<Charset> CodepageOfLine(std::string_view line) {
  const std::optional<std::string_view> value = ValueOf(line, "CODEPAGE");
  if (!value) return std::nullopt;
  const std::string page = base::UpperAscii(FirstWord(*value));
  if (page.empty()) return std::nullopt;
  // "866" becomes "CP866", while "cp866", already raised above, is used as it is.
  return CharsetOfIdentifier(page.starts_with("CP") ? page : "CP" + page);
}

}  // namespace

std::optional<CharsetLine> ParseCharsetLine(std::string_view line) {
  std::optional<std::string_view> value = ValueOf(line, "CHRS");
  if (!value) value = ValueOf(line, "CHARSET");
  if (!value) return std::nullopt;
  const std::string_view identifier = FirstWord(*value);
  if (identifier.empty()) return std::nullopt;
  // The identifier points into the caller's text, which must outlive the result. An unknown
  // identifier still gives a result, with no charset in it, so callers can tell it from a line of
  // another kind.
  return CharsetLine{identifier, CharsetOfIdentifier(identifier)};
}

Charset CharsetOfLine(std::string_view line) {
  const std::optional<CharsetLine> parsed = ParseCharsetLine(line);
  return parsed && parsed->charset ? *parsed->charset : Charset::kCp437;
}

Charset CharsetOfText(std::string_view text) {
  std::optional<CharsetLine> named;
  std::optional<Charset> codepage;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.front() == '\n') line.remove_prefix(1);
    // ValueOf accepts a line without the 01h byte, so this test is what keeps a body line such as
    // "CHRS: UTF-8 4" from counting.
    if (line.empty() || line.front() != kControlMark) continue;
    if (!named) {
      named = ParseCharsetLine(line);
      if (named) continue;
    }
    if (!codepage) codepage = CodepageOfLine(line);
    if (named && codepage) break;
  }
  if (!named || !named->charset) return Charset::kCp437;
  // The identifier as written is compared, not the set: "CP437" also means kCp437 but is not
  // overruled. IBMPC with code page 866 gives kCp866; LATIN-1 with 866 stays kLatin1.
  if (codepage && base::UpperAscii(named->identifier) == "IBMPC") return *codepage;
  return *named->charset;
}

}  // namespace charset
