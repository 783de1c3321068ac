#pragma once

#include <cstdint>

namespace netmail {

// Which path writes a netmail (NetmailKind): it decides the dialog, the
// REPLY line and where the result is shown.
inline constexpr uint8_t kNetmailNew = 0;          // Ins in the netmail list
inline constexpr uint8_t kNetmailReply = 1;        // a reply to the shown netmail
inline constexpr uint8_t kNetmailReplyToEcho = 2;  // a netmail reply to an echomail message
inline constexpr uint8_t kNetmailReceipt = 4;      // the automatic return receipt

// The option boxes of the "New netmail message" dialog (NetmailOptions).
inline constexpr uint16_t kOptionCrash = 0x0001;
inline constexpr uint16_t kOptionHold = 0x0002;
inline constexpr uint16_t kOptionFileAttached = 0x0004;
inline constexpr uint16_t kOptionFileRequest = 0x0008;
inline constexpr uint16_t kOptionKillSent = 0x0010;
inline constexpr uint16_t kOptionConfirmation = 0x0020;
// What the dialog starts with, and what a receipt keeps.
inline constexpr uint16_t kDefaultOptions = kOptionKillSent;

// The message's Attribute: Private and Local always, the bit of each option
// chosen, and IsReturnReceipt for a receipt.
uint16_t MessageAttribute(uint16_t options, uint8_t kind);

}  // namespace netmail
