#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ftn/address/address.h"
#include "ftn/packet/packed_message.h"

namespace ftn {

// The start of every control line (kludge) of a message text.
inline constexpr char kControlMark = '\x01';

// The tag of an echomail message: its first line "AREA:TAG", blanks around
// the tag removed. Nothing when the first line is not an AREA line (the
// message is netmail) or names no tag.
std::optional<std::string> AreaTag(std::string_view text);

// The text after the AREA line (the text itself when there is none): what
// is stored in the base.
std::string_view TextAfterAreaLine(std::string_view text);

// The value of the first control line `name` ("MSGID", "INTL"): what
// follows the name and its ":" or blank, blanks around it removed. Lines
// end at CR; an LF after the CR is not part of the next line.
std::optional<std::string> ControlLineValue(std::string_view text, std::string_view name);

// The MSGID of a message ("2:467/70 4e5f6a7b"), if it has one.
std::optional<std::string> MsgId(std::string_view text);

// The 4D addresses of a netmail.
struct NetmailAddresses {
  Address orig;
  Address dest;
  friend bool operator==(const NetmailAddresses&, const NetmailAddresses&) = default;
};

// The addresses of a netmail from its header words and its INTL, FMPT and
// TOPT lines: an INTL line gives both zones, nets and nodes; without one
// (or with one that does not parse) the header's nets and nodes are taken
// in `default_zone` (the zone of the packet). FMPT and TOPT give the points.
NetmailAddresses NetmailAddressesOf(const PackedMessage& message, uint16_t default_zone);

}  // namespace ftn
