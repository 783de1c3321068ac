#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ftn/address/address.h"
#include "ftn/hudson/message_header.h"
#include "platform/os/clock.h"

namespace compose {

// MsgAttr of a message written here: local, and not yet scanned out.
inline constexpr uint8_t kPostedAttributes = hudson::kAttrLocal | hudson::kAttrUnmoved;

// "hh:mm" and "mm-dd-yy" as a stored header holds them.
std::string StoredTime(const os::LocalTime& now);
std::string StoredDate(const os::LocalTime& now);

struct PostedMessage {
  uint16_t number = 0;  // HighestNumber + 1
  uint8_t board = 0;
  config::Address from_address;  // zone, net and node are used; the point is not
  std::string to;
  std::string from;
  std::string subject;
};

// The header of one stored copy: reply links, times read and cost zero,
// origin and destination both the given address without its point, local
// and unmoved, dated `now`. StartBlock and NumBlocks are the append's.
hudson::MessageHeader BuildPostedHeader(const PostedMessage& message, const os::LocalTime& now);

}  // namespace compose
