/*
 * Builds the control lines of an outgoing netmail from its addresses and texts. IntlAddressText
 * settles how the addressee is written, and NetmailControlFileLines puts the lines in order,
 * leaving out those that do not apply.
 */
#include "reader/netmail/netmail_control_file.h"

#include "reader/compose/control_lines.h"

namespace netmail {
namespace {

// zone:net/node of an address text: INTL names nodes only, the points
// travel in TOPT and FMPT.
std::string_view NodePart(std::string_view text) {
  // "2:280/1.5" gives "2:280/1"; with neither sign, find_first_of gives npos and the whole text is
  // kept.
  return text.substr(0, text.find_first_of(".@"));
}

}  // namespace

// "2:280/1" is used as typed; "280/1" has no zone and "2:/1" no net, so the parsed address is
// used.
std::string IntlAddressText(std::string_view typed, const config::Address& parsed) {
  std::string text(typed);
  std::erase(text, ' ');
  const std::size_t colon = text.find(':');
  const std::size_t slash = text.find('/');
  const bool complete = colon != std::string::npos && colon > 0 && slash != std::string::npos &&
                        slash > colon + 1 && slash + 1 < text.size() && text[slash + 1] != '.';
  return complete ? text : config::FormatAddress(parsed);
}

std::vector<std::string> NetmailControlFileLines(const NetmailControlLines& lines) {
  std::vector<std::string> out;
  if (lines.from.Zone != lines.to.Zone) {
    // The addressee comes first, then the sender.
    out.push_back("\x01INTL " + std::string(NodePart(lines.to_text)) + " " +
                  std::string(NodePart(lines.from_text)));
  }
  if (lines.to.Point != 0) out.push_back("\x01TOPT " + std::to_string(lines.to.Point));
  // The literal is split because F is a hex digit and would otherwise become part of the \x01
  // escape.
  if (lines.from.Point != 0)
    out.push_back(
        "\x01"
        "FMPT " +
        std::to_string(lines.from.Point));
  out.push_back(compose::MsgidLine(lines.from_text, lines.serial));
  if (lines.reply) out.push_back(compose::ReplyLine(*lines.reply));
  out.push_back(compose::PidLine(lines.version));
  if (lines.chrs) out.push_back(*lines.chrs);
  if (lines.file_flags)
    out.push_back(
        "\x01"
        "FLAGS " +
        *lines.file_flags);
  return out;
}

}  // namespace netmail
