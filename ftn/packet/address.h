#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ftn {

// A FidoNet 4D address as packets, control lines and the outbound carry it.
// Point 0 means the address is a node.
struct Address {
  uint16_t zone = 0;
  uint16_t net = 0;
  uint16_t node = 0;
  uint16_t point = 0;
  friend bool operator==(const Address&, const Address&) = default;
};

// zone:net/node, with ".point" only when the point is not 0.
std::string FormatAddress(const Address& address);

// A full address "zone:net/node" or "zone:net/node.point", with an optional
// "@domain" after it (ignored). Every part is decimal and fits its 16-bit
// field; the zone is not 0. Nothing when the text is not such an address.
std::optional<Address> ParseAddress(std::string_view text);

// "net/node" or "net/node.point" (the form INTL lines leave out the zone of:
// there the zone comes first and is given separately). Used by the control
// line helpers, with `zone` filled in.
std::optional<Address> ParseAddressInZone(std::string_view text, uint16_t zone);

}  // namespace ftn
