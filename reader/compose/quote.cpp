#include "reader/compose/quote.h"

#include <algorithm>

#include "reader/common/reader_state.h"
#include "reader/compose/work_line.h"
#include "reader/echo/message_text.h"

namespace compose {
namespace {

constexpr std::size_t kSplitLength = 74;  // longer quoted lines are split
constexpr std::size_t kKeptLength = 70;   // the first part is cut within these

bool IsContinuationByte(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }

// The bytes of the first character of `text`: one, or with `utf8` its
// whole sequence.
std::string_view FirstCharacter(std::string_view text, bool utf8) {
  std::size_t length = text.empty() ? 0 : 1;
  while (utf8 && length < text.size() && IsContinuationByte(text[length])) ++length;
  return text.substr(0, length);
}

// The byte offset of character `n` (from 0) of `text`; its size when it
// has fewer.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t n, bool utf8) {
  if (!utf8) return std::min(n, text.size());
  std::size_t at = 0;
  for (std::size_t i = 0; i < n && at < text.size(); ++i) {
    at += FirstCharacter(text.substr(at), true).size();
  }
  return at;
}

std::size_t CharacterCount(std::string_view text, bool utf8) {
  if (!utf8) return text.size();
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// A work line of UTF-8 is cut before a character, not inside it.
void CutToWorkLine(std::string& line, bool utf8) {
  if (line.size() <= kWorkLineLength) return;
  std::size_t at = kWorkLineLength;
  while (utf8 && at > 0 && IsContinuationByte(line[at])) --at;
  line.resize(at);
}

// Removes everything up to and including the first `mark` of `rest`, then
// appends the character that follows (if any) to `initials`.
void TakeCharacterAfter(std::string& rest, char mark, std::string& initials, bool utf8) {
  rest.erase(0, rest.find(mark) + 1);
  initials += FirstCharacter(rest, utf8);
}

// Position (from 1) of the first `c` in `text`; 0 when there is none.
std::size_t PositionOf(std::string_view text, char c) {
  std::size_t at = text.find(c);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string QuoteOneLine(std::string_view text, std::string_view prefix, bool utf8) {
  std::string line(text);
  if (line.find('>') != std::string::npos) {
    std::string_view rest = std::string_view(line).substr(1);
    const std::size_t blank = PositionOf(rest, ' ');
    const std::size_t mark = PositionOf(rest, '>');
    if (blank != 0 && mark < blank) {
      line.insert(line.find('>'), 1, '>');
    } else {
      line.insert(0, prefix);
    }
  } else {
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    line.insert(0, prefix);
  }
  CutToWorkLine(line, utf8);
  return line;
}

}  // namespace

std::string QuoteInitials(std::string_view name, bool utf8) {
  std::string initials;
  if (name.empty()) return initials;
  initials += FirstCharacter(name, utf8);
  std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos) return initials;
  std::string rest(name.substr(blank + 1));
  if (rest.empty()) return initials;
  const std::string_view second = FirstCharacter(rest, utf8);
  initials += second;
  rest.erase(0, second.size());
  const char mark = rest.find('.') != std::string::npos ? '.' : ' ';
  while (rest.find(mark) != std::string::npos) TakeCharacterAfter(rest, mark, initials, utf8);
  return initials;
}

std::string QuotePrefix(std::string_view initials) {
  std::string prefix(" ");
  prefix.append(initials);
  prefix.append("> ");
  return prefix;
}

std::string SplitQuoteLine(std::string& line, bool utf8) {
  if (CharacterCount(line, utf8) <= kSplitLength) return {};
  std::size_t kept = line.rfind(' ', OffsetOfCharacter(line, kKeptLength - 1, utf8));
  // Without a blank to cut at, cutting would drop a character and leave an
  // empty first line; the line stays whole instead.
  if (kept == std::string::npos || kept == 0) return {};
  std::string rest = line.substr(kept + 1);
  line.resize(kept);
  std::size_t prefix_end = line.find(' ', 1);
  std::string continuation =
      (prefix_end == std::string::npos ? std::string() : line.substr(0, prefix_end)) + " " + rest;
  CutToWorkLine(continuation, utf8);
  return continuation;
}

std::vector<std::string> QuoteLines(std::span<const std::string> lines,
                                    std::span<const uint8_t> kinds, int count,
                                    std::string_view sender, const QuoteOptions& options) {
  std::vector<std::string> out;
  out.emplace_back();
  const std::string prefix =
      QuotePrefix(options.initials ? QuoteInitials(sender, options.utf8) : "");
  const int last = options.to_last_line ? count - 1 : count - 3;
  for (int i = echo::kHeaderLineCount; i <= last; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    std::string_view text = at < lines.size() ? std::string_view(lines[at]) : std::string_view();
    if (text.empty()) {
      out.emplace_back();
      continue;
    }
    std::string line = QuoteOneLine(text, prefix, options.utf8);
    if (at < kinds.size() && kinds[at] == reader::lkHidden) {
      if (!options.control_lines) continue;
      std::size_t mark = line.find("> ");
      line.insert(mark == std::string::npos ? 0 : mark + 2, 1, '@');
      CutToWorkLine(line, options.utf8);
    }
    std::string continuation = SplitQuoteLine(line, options.utf8);
    out.push_back(std::move(line));
    if (!continuation.empty()) out.push_back(std::move(continuation));
  }
  return out;
}

}  // namespace compose
