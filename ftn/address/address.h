#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ftn/common/reporter.h"

namespace config {

// A FidoNet 4D address. Point 0 means the address is a node.
struct Address {
  uint8_t Zone = 0;
  uint16_t Net = 0;
  uint16_t Node = 0;
  uint16_t Point = 0;
  friend bool operator==(const Address&, const Address&) = default;
};

// zone:net/node, with ".point" only when the point is not 0.
std::string FormatAddress(const Address& address);

// Parses a possibly partial address text ("281/5", ".7", "" ...). Spaces are
// removed first; a missing zone, net or node is taken from `current_aka` (the
// text of the address in use), a missing point is 0. When a part is not a
// number in its field's range, the box for that part is shown through
// `reporter` (a centred confirmation box without buttons) and false is
// returned; the fields parsed before the failing one are already stored in
// `address`, the others are untouched.
[[nodiscard]] bool ParseAddress(std::string_view text, std::string_view current_aka,
                                ftn::Reporter& reporter, Address& address);

// ASCII a..z to A..Z; every other byte (code page letters included) unchanged.
// The comparison form of names and subjects.
std::string UpperCase(std::string_view text);

}  // namespace config

namespace ftn {

// A FidoNet 4D address as packets, control lines and the outbound carry it,
// each part in its full 16 bits. Point 0 means the address is a node.
struct Address {
  uint16_t zone = 0;
  uint16_t net = 0;
  uint16_t node = 0;
  uint16_t point = 0;
  friend bool operator==(const Address&, const Address&) = default;
};

// zone:net/node, with ".point" only when the point is not 0.
std::string FormatAddress(const Address& address);

// A part of an address: decimal digits only, at most `maximum`. A sign, an
// empty text or a value beyond the field are all "not a number". Both the
// reader's partial addresses and the full ones below are read with it.
std::optional<uint32_t> ParseAddressPart(std::string_view part, uint32_t maximum);

// A full address "zone:net/node" or "zone:net/node.point", with an optional
// "@domain" after it (ignored). Every part is decimal and fits its 16-bit
// field; the zone is not 0. Nothing when the text is not such an address.
std::optional<Address> ParseAddress(std::string_view text);

// "net/node" or "net/node.point" (the form INTL lines leave out the zone of:
// there the zone comes first and is given separately). Used by the control
// line helpers, with `zone` filled in.
std::optional<Address> ParseAddressInZone(std::string_view text, uint16_t zone);

}  // namespace ftn
