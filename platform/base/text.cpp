/*
 * Builds fixed-width rows and cleans, splits and parses short texts, counting bytes rather than
 * displayed characters. Fit and RightAligned rest on the two padding functions, and PrintableCp437
 * falls back to Printable when the output is not UTF-8. No state is kept between calls, but
 * TrimBlanks and SplitWords return views into the caller's text, which must outlive them.
 */
#include "platform/base/text.h"

#include <algorithm>

#include <limits>

#include "platform/base/cp437.h"

namespace base {

std::string PadRight(std::string_view text, std::size_t width, char fill) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), fill);
  out.append(text);
  return out;
}

std::string Fit(std::string_view text, std::size_t width, char fill) {
  return PadRight(text.substr(0, width), width, fill);
}

std::string RightAligned(long long value, std::size_t width) {
  return PadLeft(std::to_string(value), width);
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A non-blank is known to exist here, so the backward search cannot fail.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a further separator the search gives npos, which min turns into the end of the text;
    // adjacent separators give end == at and no word.
    const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x20 || (b >= 0x7F && b <= 0x9F)) c = '?';
  }
  return out;
}

std::string PrintableCp437(std::string_view text, bool utf8) {
  if (!utf8) return Printable(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x20 || b == 0x7F) {
      out.push_back('?');
    } else {
      AppendCp437AsUtf8(b, out);
    }
  }
  return out;
}

long long ParseDecimal(std::string_view text, bool* ok) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Blanks alone or a lone sign leave no digit to read and count as failure.
  if (i == text.size()) {
    *ok = false;
    return 0;
  }
  long long value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    // Checked before the multiplication, so value * 10 plus a digit cannot overflow; the bound
    // stops a little short of the type's largest number.
    if (c < '0' || c > '9' || value > std::numeric_limits<long long>::max() / 10 - 10) {
      *ok = false;
      return 0;
    }
    value = value * 10 + (c - '0');
  }
  *ok = true;
  return negative ? -value : value;
}

}  // namespace base
