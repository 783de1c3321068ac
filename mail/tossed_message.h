#pragma once

#include <cstdint>

#include "ftn/hudson/message_header.h"
#include "ftn/msg/msg_file_header.h"
#include "ftn/packet/packed_message.h"

namespace mail {

// The packed attribute word's private bit (the *.msg attribute word's).
inline constexpr uint16_t kPackedPrivate = 0x0001;

// The Hudson header of an echomail message as a tosser fills it: the names
// and the subject, the date and time from the packed date ("00-00-00" and
// "00:00" when that cannot be read), the board, the packed message's origin
// and destination net and node, MsgAttr 0 or Private. MsgNum, StartBlock
// and NumBlocks are the caller's.
hudson::MessageHeader EchoHeader(const ftn::PackedMessage& message, uint8_t board);

// The *.msg header of a tossed netmail: the fields of the packed message as
// they came, the attribute word with Local clear (the message was not
// written here).
netmail::MsgFileHeader NetmailHeader(const ftn::PackedMessage& message);

}  // namespace mail
