/*
 * Reads the AREA line and the control lines out of a message text and works out a netmail's
 * addresses from them. Everything walks the text through NextLine, which hands out views into the
 * caller's text, and found values are copied into strings before they are returned.
 * NetmailAddressesOf starts from the header words and lets INTL, then FMPT and TOPT, override
 * them.
 */
#include "ftn/packet/control_lines.h"

#include "platform/base/text.h"

namespace ftn {
namespace {

// The next line of `text` from `at`, without its CR; `at` moves past the CR
// and an LF right after it.
std::string_view NextLine(std::string_view text, std::size_t& at) {
  // The last line may lack its CR; it then runs to the end of the text, and `at` becomes the
  // text's size, which ends the loop in ControlLineValue.
  const std::size_t end = text.find('\r', at);
  std::string_view line = text.substr(at, end == std::string_view::npos ? text.npos : end - at);
  at = end == std::string_view::npos ? text.size() : end + 1;
  if (at < text.size() && text[at] == '\n') ++at;
  return line;
}

// NextLine skips one LF after a CR. This drops those that remain, at the start of the text or
// after a doubled LF, which would hide the "AREA:" or the control mark.
std::string_view WithoutLeadingLf(std::string_view line) {
  while (!line.empty() && line.front() == '\n') line.remove_prefix(1);
  return line;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return base::UpperAscii(text.substr(0, prefix.size())) == base::UpperAscii(prefix);
}

std::optional<uint16_t> ParsePoint(std::string_view text) {
  text = base::TrimBlanks(text);
  if (text.empty() || text.size() > 5) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

std::optional<std::string> AreaTag(std::string_view text) {
  std::size_t at = 0;
  const std::string_view line = WithoutLeadingLf(NextLine(text, at));
  if (!StartsWithNoCase(line, "AREA:")) return std::nullopt;
  const std::string_view tag = base::TrimBlanks(line.substr(5));
  if (tag.empty()) return std::nullopt;
  return std::string(tag);
}

std::string_view TextAfterAreaLine(std::string_view text) {
  std::size_t at = 0;
  const std::string_view line = WithoutLeadingLf(NextLine(text, at));
  // Looks only at the keyword, not the tag: for "AREA:\rHi\r" AreaTag gives nothing, yet the line
  // is still cut off here and "Hi\r" is left.
  if (!StartsWithNoCase(line, "AREA:")) return text;
  return text.substr(at);
}

std::optional<std::string> ControlLineValue(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::string_view line = WithoutLeadingLf(NextLine(text, at));
    if (line.empty() || line.front() != kControlMark) continue;
    line.remove_prefix(1);
    if (!StartsWithNoCase(line, name)) continue;
    line.remove_prefix(name.size());
    // The name has to end here, or a search for "MSGID" would also stop at "MSGIDX: 1". A line
    // with the bare name counts as found, with an empty value.
    if (!line.empty() && line.front() != ':' && line.front() != ' ') continue;
    if (!line.empty()) line.remove_prefix(1);
    return std::string(base::TrimBlanks(line));
  }
  return std::nullopt;
}

std::optional<std::string> MsgId(std::string_view text) {
  auto value = ControlLineValue(text, "MSGID");
  // ControlLineValue tells an empty value from a missing line; here both mean that there is no id.
  if (value && value->empty()) return std::nullopt;
  return value;
}

NetmailAddresses NetmailAddressesOf(const PackedMessage& message, uint16_t default_zone) {
  NetmailAddresses a;
  a.orig = {default_zone, message.orig_net, message.orig_node, 0};
  a.dest = {default_zone, message.dest_net, message.dest_node, 0};
  if (auto intl = ControlLineValue(message.text, "INTL")) {
    std::string_view value = *intl;
    const std::size_t blank = value.find(' ');
    if (blank != std::string_view::npos) {
      // INTL names the destination first, then the origin: "1:123/4 2:5020/830" goes from
      // 2:5020/830 to 1:123/4.
      const auto dest = ParseAddress(value.substr(0, blank));
      const auto orig = ParseAddress(base::TrimBlanks(value.substr(blank + 1)));
      // Both addresses are replaced or neither, so the header and the INTL line are never mixed.
      // An address with a point is refused too, as points come from their own lines.
      if (dest && orig && dest->point == 0 && orig->point == 0) {
        a.dest = *dest;
        a.orig = *orig;
      }
    }
  }
  // Has to come after INTL, which overwrites the whole address and sets its point back to 0. A
  // point that does not parse leaves 0 in place.
  if (auto fmpt = ControlLineValue(message.text, "FMPT")) {
    if (auto point = ParsePoint(*fmpt)) a.orig.point = *point;
  }
  if (auto topt = ControlLineValue(message.text, "TOPT")) {
    if (auto point = ParsePoint(*topt)) a.dest.point = *point;
  }
  return a;
}

}  // namespace ftn
