/*
 * Puts together the tail and control lines as plain strings without line ends, and sets the
 * control lines in file order. Nothing is converted here, so callers pass or convert text in the
 * message's set.
 */
#include "reader/compose/control_lines.h"

namespace compose {

std::string TearLine() {
  return "--- " + std::string(kProductName) + " " + std::string(kVersionText);
}

std::string OriginLine(std::string_view origin, std::string_view address) {
  return " * Origin: " + std::string(origin) + " (" + std::string(address) + ")";
}

std::string MsgidLine(std::string_view address, std::string_view serial) {
  // A hex escape takes in each hex digit that follows it. "M" is none, but a tag starting with A
  // to F would need a split literal.
  return "\x01MSGID: " + std::string(address) + " " + std::string(serial);
}

std::string ReplyLine(std::string_view msgid_value) {
  return "\x01REPLY: " + std::string(msgid_value);
}

std::string PidLine(std::string_view version) {
  return "\x01PID: " + std::string(kProductName) + " " + std::string(version);
}

std::string CrosspostLine(std::string_view typed) {
  return " * Crossposted in " + std::string(typed);
}

std::vector<std::string> EchoControlFileLines(const EchoControlLines& lines) {
  std::vector<std::string> out;
  out.push_back(MsgidLine(lines.address, lines.serial));
  // An empty value counts as none, so no bare REPLY line is written.
  if (lines.reply && !lines.reply->empty()) out.push_back(ReplyLine(*lines.reply));
  out.push_back(PidLine(lines.version));
  if (lines.chrs) out.push_back(*lines.chrs);
  if (lines.crossposts) {
    for (const std::string& typed : *lines.crossposts) out.push_back(CrosspostLine(typed));
  }
  out.emplace_back();
  return out;
}

}  // namespace compose
