#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "ftn/address/address.h"
#include "platform/base/status.h"

namespace ftn {

inline constexpr std::size_t kPacketHeaderSize = 58;
inline constexpr std::size_t kPacketPasswordSize = 8;
inline constexpr std::size_t kProductDataSize = 4;
inline constexpr uint16_t kPacketType2 = 2;
// The capability word bit of a type 2+ packet.
inline constexpr uint16_t kCapabilityType2Plus = 0x0001;
// The net word of a point sender in a type 2+ header; the real net is in the
// auxiliary net field.
inline constexpr uint16_t kPointNet = 0xFFFF;
// The low byte of the product code of a program without an assigned one.
inline constexpr uint8_t kNoProductCode = 0xFE;

// The offsets of the header's fields, from the layout of the type 2 and
// type 2+ header.
namespace packet_offset {
inline constexpr std::size_t kOrigNode = 0;
inline constexpr std::size_t kDestNode = 2;
inline constexpr std::size_t kYear = 4;
inline constexpr std::size_t kBaud = 16;
inline constexpr std::size_t kPacketType = 18;
inline constexpr std::size_t kOrigNet = 20;
inline constexpr std::size_t kDestNet = 22;
inline constexpr std::size_t kProductCodeLow = 24;
inline constexpr std::size_t kRevisionMajor = 25;
inline constexpr std::size_t kPassword = 26;
inline constexpr std::size_t kQmailOrigZone = 34;
inline constexpr std::size_t kQmailDestZone = 36;
inline constexpr std::size_t kAuxNet = 38;
inline constexpr std::size_t kCapabilityCopy = 40;
inline constexpr std::size_t kProductCodeHigh = 42;
inline constexpr std::size_t kRevisionMinor = 43;
inline constexpr std::size_t kCapability = 44;
inline constexpr std::size_t kOrigZone = 46;
inline constexpr std::size_t kDestZone = 48;
inline constexpr std::size_t kOrigPoint = 50;
inline constexpr std::size_t kDestPoint = 52;
inline constexpr std::size_t kProductData = 54;
}  // namespace packet_offset

// The header of a mail packet, as it is meant (a point sender's real net,
// the zones from wherever the form of the header keeps them).
struct PacketHeader {
  Address orig;
  Address dest;
  // The creation time: a four-digit year, the month 0..11 as the packet
  // stores it, day 1..31, hour, minute, second.
  uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  uint16_t baud = 0;
  uint16_t product_code = kNoProductCode;  // high byte at 42, low byte at 24
  uint8_t revision_major = 0;
  uint8_t revision_minor = 0;
  std::string password;  // up to 8 characters, without the padding NULs
  uint16_t capability = 0;
  // True when the capability word and its byte-swapped copy agree and
  // announce type 2+: then the zones and points at 46..53 are used.
  bool type2plus = false;
  std::array<uint8_t, kProductDataSize> product_data{};
  friend bool operator==(const PacketHeader&, const PacketHeader&) = default;
};

// Decodes the 58 header bytes. A packet type other than 2 is an error (the
// status names it); everything else is read as the header's form says.
base::Result<PacketHeader> DecodePacketHeader(std::span<const uint8_t, kPacketHeaderSize> bytes);

// Encodes a type 2+ header: the capability word 0001h and its copy, zones
// in both places, points at 50/52, and a point sender's net as FFFFh with
// the real net in the auxiliary field. The password is cut to 8 characters.
std::array<uint8_t, kPacketHeaderSize> EncodePacketHeader(const PacketHeader& header);

}  // namespace ftn
