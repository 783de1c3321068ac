/*
 * Turns the dialog's option bits into the attribute word stored in a message header, through a
 * table of bit pairs, so that an option bit without a table row adds nothing.
 */
#include "reader/netmail/netmail_options.h"

#include "ftn/msg/msg_file_header.h"

namespace netmail {

uint16_t MessageAttribute(uint16_t options, uint8_t kind) {
  struct Mapping {
    uint16_t option;
    uint16_t attribute;
  };
  static constexpr Mapping kMappings[] = {
      {kOptionCrash, kMsgCrash},
      {kOptionHold, kMsgHold},
      {kOptionFileAttached, kMsgFileAttached},
      {kOptionFileRequest, kMsgFileRequest},
      {kOptionKillSent, kMsgKillSent},
      {kOptionConfirmation, kMsgReturnReceiptRequest},
  };
  uint16_t attribute = kMsgPrivate | kMsgLocal;
  for (const Mapping& m : kMappings) {
    if (options & m.option) attribute |= m.attribute;
  }
  // Compared as a whole value: the kinds are numbers, not bits to combine.
  if (kind == kNetmailReceipt) attribute |= kMsgIsReturnReceipt;
  return attribute;
}

}  // namespace netmail
