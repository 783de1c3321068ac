/*
 * Collects the addressing lines of a netmail and builds the sender's and addressee's address texts
 * from them and the header. The lines are noted first, one at a time, and the address functions
 * then pick words out of what was kept. A missing line gives an empty part, which the final
 * formatting leaves out.
 */
#include "reader/netmail/control_lines.h"

#include "reader/echo/message_header_text.h"

namespace netmail {
namespace {

constexpr std::size_t kMaxToptLength = 5;

// The blank-separated word `index` (from 0) of `text`.
std::string_view Word(std::string_view text, int index) {
  std::size_t at = 0;
  for (int i = 0;; ++i) {
    at = text.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return {};
    const std::size_t end = text.find(' ', at);
    // The last word has no blank after it and runs to the end of the text.
    if (i == index) return text.substr(at, end == std::string_view::npos ? text.npos : end - at);
    if (end == std::string_view::npos) return {};
    at = end;
  }
}

// The zone part of an address text: up to and including its ":", or
// nothing without one.
std::string_view ZoneOf(std::string_view address) {
  const std::size_t colon = address.find(':');
  return colon == std::string_view::npos ? std::string_view() : address.substr(0, colon + 1);
}

void NoteAfter(std::string_view line, std::string_view keyword, std::optional<std::string>& slot) {
  // A slot that holds a value keeps it, even an empty one, so the first line of a kind wins.
  if (slot || !line.starts_with(keyword)) return;
  slot = std::string(line.substr(keyword.size()));
}

// "(" + net/node + ")", with the zone before it and the point after it
// when there are.
std::string NetNodeAddress(std::string_view zone, uint16_t net, uint16_t node,
                           std::string_view point) {
  std::string address = "(";
  address += zone;
  address += std::to_string(net);
  address += '/';
  address += std::to_string(node);
  if (!point.empty()) {
    address += '.';
    address += point;
  }
  address += ')';
  return address;
}

}  // namespace

void AddressLines::Note(std::string_view line) {
  NoteAfter(line, "\x01INTL ", intl);
  // The literal is in two pieces because F is a hex digit: written together, the escape would take
  // it in as part of the character's number.
  NoteAfter(line,
            "\x01"
            "FMPT ",
            fmpt);
  NoteAfter(line, "\x01TOPT ", topt);
}

std::string SenderAddress(const MsgFileHeader& header, std::string_view msgid_value,
                          const AddressLines& lines) {
  if (!msgid_value.empty()) {
    std::string address = "(";
    address += echo::MsgidAddress(msgid_value);
    address += ')';
    return address;
  }
  // INTL names the addressee first and the sender second, hence word 1 here. With "2:280/1
  // 1:234/5", net 234, node 5 and FMPT "7", the result is "(1:234/5.7)".
  return NetNodeAddress(lines.intl ? ZoneOf(Word(*lines.intl, 1)) : std::string_view(),
                        header.OrigNet, header.OrigNode,
                        lines.fmpt ? Word(*lines.fmpt, 0) : std::string_view());
}

std::string AddresseeAddress(const MsgFileHeader& header, const AddressLines& lines) {
  return NetNodeAddress(
      lines.intl ? ZoneOf(Word(*lines.intl, 0)) : std::string_view(), header.DestNet,
      header.DestNode,
      lines.topt ? Word(*lines.topt, 0).substr(0, kMaxToptLength) : std::string_view());
}

}  // namespace netmail
