#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ftn/address/address.h"
#include "ftn/packet/packed_message.h"
#include "ftn/packet/packet_header.h"
#include "platform/base/status.h"
#include "platform/os/clock.h"

namespace ftn {

// The header of a type 2+ packet from `from` to `to`, made at `now`. A
// password longer than the header's 8 bytes is an error: cutting it would
// send a password the uplink does not know.
base::Result<PacketHeader> MakePacketHeader(const Address& from, const Address& to,
                                            std::string_view password, const os::LocalTime& now);

// Builds a packet in memory: the header, the messages in the order added,
// the closing zero word.
class PacketWriter {
 public:
  explicit PacketWriter(const PacketHeader& header);

  void Add(const PackedMessage& message);
  std::size_t MessageCount() const { return count_; }
  // The packed messages alone, without header or zero word: what is added
  // to a packet already in the outbound.
  const std::string& MessageBytes() const { return messages_; }
  // The whole packet.
  std::string Bytes() const;

 private:
  std::array<uint8_t, kPacketHeaderSize> header_;
  std::string messages_;
  std::size_t count_ = 0;
};

}  // namespace ftn
