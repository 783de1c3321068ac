#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ftn/address/address.h"
#include "reader/compose/control_lines.h"

namespace netmail {

// What the control-line file of one stored netmail is made from.
struct NetmailControlLines {
  std::string from_text;  // Akas[CurrentAka] as configured
  config::Address from;   // and as numbers
  std::string to_text;    // the addressee's address for INTL: IntlAddressText
  config::Address to;
  std::string serial;  // MakeMsgSerial
  // The MsgidValue of the answered message, for every answering kind (then
  // also when empty); nothing for a new netmail.
  std::optional<std::string> reply;
  // "TFS" or "KFS" for a file attach that is truncated or deleted after
  // sending.
  std::optional<std::string> file_flags;
  // For a message not in CP437: the version text in its set and its CHRS
  // line, which follows the PID.
  std::string version = std::string(compose::kVersionText);
  std::optional<std::string> chrs;
};

// The addressee's address as INTL carries it: as typed (or chosen), without
// blanks, when it gives zone, net and node itself; otherwise, when parts came
// from the address in use, as parsed, so that the line never names another
// node than the message goes to.
std::string IntlAddressText(std::string_view typed, const config::Address& parsed);

// The lines, in order: INTL (only when the zones differ: the address text,
// a blank, the AKA text, each without its point), TOPT and FMPT (when the addressee's or the
// sender's point is not 0), MSGID, REPLY, PID, CHRS, FLAGS. No empty line follows.
std::vector<std::string> NetmailControlFileLines(const NetmailControlLines& lines);

}  // namespace netmail
