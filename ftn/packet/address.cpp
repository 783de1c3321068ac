/*
 * Converts addresses between text and their four numbers. ParseAddress takes off the domain and
 * the zone and leaves the rest to ParseAddressInZone; both send each number through ParsePart, so
 * the same limits hold for every part.
 */
#include "ftn/packet/address.h"

namespace ftn {
namespace {

std::optional<uint16_t> ParsePart(std::string_view part) {
  // Five digits are enough for 65535 and keep the sum far below the 32-bit limit; 65536 to 99999
  // are refused after the loop. Leading zeros count as digits, so "00070" passes and "000070" does
  // not.
  if (part.empty() || part.size() > 5) return std::nullopt;
  uint32_t value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

std::string FormatAddress(const Address& address) {
  std::string text = std::to_string(address.zone) + ':' + std::to_string(address.net) + '/' +
                     std::to_string(address.node);
  if (address.point != 0) text += '.' + std::to_string(address.point);
  return text;
}

std::optional<Address> ParseAddressInZone(std::string_view text, uint16_t zone) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view node_part = text.substr(slash + 1);
  std::string_view point_part;
  const std::size_t dot = node_part.find('.');
  if (dot != std::string_view::npos) {
    point_part = node_part.substr(dot + 1);
    node_part = node_part.substr(0, dot);
  }
  const auto net = ParsePart(text.substr(0, slash));
  const auto node = ParsePart(node_part);
  // Without a dot the point is 0, but a dot with nothing after it is an error: "467/70" parses,
  // "467/70." does not.
  const auto point =
      dot == std::string_view::npos ? std::optional<uint16_t>(0) : ParsePart(point_part);
  if (!net || !node || !point) return std::nullopt;
  return Address{zone, *net, *node, *point};
}

std::optional<Address> ParseAddress(std::string_view text) {
  const std::size_t at = text.find('@');
  if (at != std::string_view::npos) {
    // A domain may be left out, but not left empty: "2:467/70@" is refused.
    if (at + 1 == text.size()) return std::nullopt;
    text = text.substr(0, at);
  }
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto zone = ParsePart(text.substr(0, colon));
  // Only the zone is refused when 0; net, node and point may be 0.
  if (!zone || *zone == 0) return std::nullopt;
  return ParseAddressInZone(text.substr(colon + 1), *zone);
}

}  // namespace ftn
