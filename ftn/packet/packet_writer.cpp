/*
 * Makes packet bytes from a sender, a receiver and a list of messages. The header is encoded once
 * at construction, messages are packed as they are added, and the whole packet is put together
 * anew on each request, so adding can go on afterwards.
 */
#include "ftn/packet/packet_writer.h"

namespace ftn {

base::Result<PacketHeader> MakePacketHeader(const Address& from, const Address& to,
                                            std::string_view password, const os::LocalTime& now) {
  if (password.size() > kPacketPasswordSize) {
    return base::Status::Error(1, "the packet password has " + std::to_string(password.size()) +
                                      " characters; at most 8 fit");
  }
  PacketHeader h;
  h.orig = from;
  h.dest = to;
  h.year = static_cast<uint16_t>(now.year);
  // The clock counts months from 1, the packet from 0: March goes from 3 to 2. A month of 0 stays
  // 0 instead of wrapping to 65535.
  h.month = static_cast<uint16_t>(now.month > 0 ? now.month - 1 : 0);
  h.day = static_cast<uint16_t>(now.day);
  h.hour = static_cast<uint16_t>(now.hour);
  h.minute = static_cast<uint16_t>(now.minute);
  h.second = static_cast<uint16_t>(now.second);
  h.password = std::string(password);
  h.capability = kCapabilityType2Plus;
  h.type2plus = true;
  return h;
}

PacketWriter::PacketWriter(const PacketHeader& header) : header_(EncodePacketHeader(header)) {}

void PacketWriter::Add(const PackedMessage& message) {
  AppendPackedMessage(message, messages_);
  ++count_;
}

std::string PacketWriter::Bytes() const {
  std::string bytes(reinterpret_cast<const char*>(header_.data()), header_.size());
  bytes += messages_;
  bytes.append(2, '\0');
  return bytes;
}

}  // namespace ftn
