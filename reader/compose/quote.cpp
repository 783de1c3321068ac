/*
 * Turns the display lines of a message into quoted text. Each line is first given a prefix or one
 * more ">", then a control line is dropped or marked, and last an overlong line is split in two.
 * The order matters, because the split measures the line with its prefix and mark and copies the
 * prefix to the second part.
 */
#include "reader/compose/quote.h"

#include <algorithm>

#include "reader/common/reader_state.h"
#include "reader/compose/work_line.h"
#include "reader/echo/message_text.h"

namespace compose {
namespace {

constexpr std::size_t kSplitLength = 74;  // longer quoted lines are split
constexpr std::size_t kKeptLength = 70;   // the first part is cut within these

// Removes everything up to and including the first `mark` of `rest`, then
// appends the character that follows (if any) to `initials`.
void TakeCharacterAfter(std::string& rest, char mark, std::string& initials) {
  // The caller has checked that `mark` is present; without it nothing would be erased and its loop
  // would not end.
  rest.erase(0, rest.find(mark) + 1);
  if (!rest.empty()) initials += rest.front();
}

// Position (from 1) of the first `c` in `text`; 0 when there is none.
std::size_t PositionOf(std::string_view text, char c) {
  std::size_t at = text.find(c);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string QuoteOneLine(std::string_view text, std::string_view prefix) {
  std::string line(text);
  if (line.find('>') != std::string::npos) {
    std::string_view rest = std::string_view(line).substr(1);
    const std::size_t blank = PositionOf(rest, ' ');
    const std::size_t mark = PositionOf(rest, '>');
    // A line counts as a quote when a ">" comes before the first blank, not looking at the first
    // character. " JD> old" has the mark at 3 and the blank at 4, so it becomes " JD>> old"; "a >
    // b" has the blank at 1 and the mark at 2, so it gets the prefix. In "> text" the mark is the
    // skipped character, which gives 0 and also counts as a quote.
    if (blank != 0 && mark < blank) {
      line.insert(line.find('>'), 1, '>');
    } else {
      line.insert(0, prefix);
    }
  } else {
    // A line of blanks alone has no other character to find; the limit then erases all of it and
    // the prefix remains.
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    line.insert(0, prefix);
  }
  CutToWorkLine(line);
  return line;
}

}  // namespace

std::string QuoteInitials(std::string_view name) {
  std::string initials;
  if (name.empty()) return initials;
  initials += name.front();
  std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos) return initials;
  std::string rest(name.substr(blank + 1));
  if (rest.empty()) return initials;
  initials += rest.front();
  rest.erase(0, 1);
  // The mark is chosen once for the whole rest. For "Jan v.d. Berg" the rest is ".d. Berg", so the
  // periods add "d" and a blank, and "Berg" adds nothing.
  const char mark = rest.find('.') != std::string::npos ? '.' : ' ';
  while (rest.find(mark) != std::string::npos) TakeCharacterAfter(rest, mark, initials);
  return initials;
}

std::string QuotePrefix(std::string_view initials) {
  std::string prefix(" ");
  prefix.append(initials);
  prefix.append("> ");
  return prefix;
}

std::string SplitQuoteLine(std::string& line) {
  if (line.size() <= kSplitLength) return {};
  // The search starts at index 69, so the kept part has at most 69 characters once the blank is
  // dropped.
  std::size_t kept = line.rfind(' ', kKeptLength - 1);
  // Without a blank to cut at, cutting would drop a character and leave an
  // empty first line; the line stays whole instead.
  if (kept == std::string::npos || kept == 0) return {};
  // The rest must be copied before the line is shortened.
  std::string rest = line.substr(kept + 1);
  line.resize(kept);
  // Starting at 1 passes over the blank that opens a prefix: " JD> text" gives " JD>".
  std::size_t prefix_end = line.find(' ', 1);
  std::string continuation =
      (prefix_end == std::string::npos ? std::string() : line.substr(0, prefix_end)) + " " + rest;
  CutToWorkLine(continuation);
  return continuation;
}

std::vector<std::string> QuoteLines(std::span<const std::string> lines,
                                    std::span<const uint8_t> kinds, int count,
                                    std::string_view sender, const QuoteOptions& options) {
  std::vector<std::string> out;
  out.emplace_back();
  const std::string prefix = QuotePrefix(options.initials ? QuoteInitials(sender) : "");
  for (int i = echo::kHeaderLineCount; i <= count - 3; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    std::string_view text = at < lines.size() ? std::string_view(lines[at]) : std::string_view();
    // Comes before the check of the kind, so an empty line is kept whatever its kind.
    if (text.empty()) {
      out.emplace_back();
      continue;
    }
    std::string line = QuoteOneLine(text, prefix);
    if (at < kinds.size() && kinds[at] == reader::lkHidden) {
      if (!options.control_lines) continue;
      std::size_t mark = line.find("> ");
      line.insert(mark == std::string::npos ? 0 : mark + 2, 1, '@');
      // The "@" made the line one character longer, so it is cut to the work line's length again.
      CutToWorkLine(line);
    }
    std::string continuation = SplitQuoteLine(line);
    out.push_back(std::move(line));
    if (!continuation.empty()) out.push_back(std::move(continuation));
  }
  return out;
}

}  // namespace compose
