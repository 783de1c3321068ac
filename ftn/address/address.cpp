/*
 * Turns FidoNet address texts into numbers and back, for two separate Address types. The ftn
 * functions are strict: ParseAddress cuts off the domain, checks the zone and hands the rest to
 * ParseAddressInZone, and a bad text gives nothing. The config ParseAddress is lenient: it fills
 * missing parts from a default text and reports a bad part in a Reporter box. Both ways end in
 * ParseAddressPart, so they agree on what a number is and differ in which parts may be missing.
 */
#include "ftn/address/address.h"

#include <optional>

#include "platform/base/text.h"

namespace ftn {

std::optional<uint32_t> ParseAddressPart(std::string_view part, uint32_t maximum) {
  if (part.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
    // The test after every digit keeps the value small: with a maximum of 65535 it is at most
    // 655359 here, so a text of any length is refused before it can wrap. A maximum above
    // 429496728 would lose that guarantee.
    value = value * 10 + static_cast<uint32_t>(c - '0');
    if (value > maximum) return std::nullopt;
  }
  return value;
}

namespace {

std::optional<uint16_t> ParsePart(std::string_view part) {
  const std::optional<uint32_t> value = ParseAddressPart(part, 0xFFFF);
  if (!value) return std::nullopt;
  // The cast loses nothing, as the limit above is the largest 16-bit value.
  return static_cast<uint16_t>(*value);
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
  // A missing point is 0, but a full stop with nothing after it passes on an empty part and fails:
  // "467/70" is accepted, "467/70." is not.
  const auto point =
      dot == std::string_view::npos ? std::optional<uint16_t>(0) : ParsePart(point_part);
  if (!net || !node || !point) return std::nullopt;
  return Address{zone, *net, *node, *point};
}

std::optional<Address> ParseAddress(std::string_view text) {
  // The domain goes first, so that a colon, slash or full stop in it is not taken for a separator
  // of the address.
  const std::size_t at = text.find('@');
  if (at != std::string_view::npos) {
    if (at + 1 == text.size()) return std::nullopt;
    text = text.substr(0, at);
  }
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto zone = ParsePart(text.substr(0, colon));
  if (!zone || *zone == 0) return std::nullopt;
  return ParseAddressInZone(text.substr(colon + 1), *zone);
}

}  // namespace ftn

namespace config {
namespace {

using ftn::ParseAddressPart;

// Splits `text` at the first `separator`: returns what stands before it and
// removes that part with the separator from `text`. Without the separator
// the result is empty and `text` is left alone.
std::string TakeBefore(std::string& text, char separator) {
  std::size_t at = text.find(separator);
  if (at == std::string::npos) return std::string();
  std::string part = text.substr(0, at);
  text.erase(0, at + 1);
  return part;
}

// Returns false so that the caller can show the box and leave in one statement.
bool Fail(ftn::Reporter& reporter, std::string_view what, const std::string& part) {
  std::string text(1, ftn::kCentre);
  text += "Invalid ";
  text += what;
  text += "-address (in \"";
  text += part;
  text += "\")";
  (void)reporter.Show(ftn::BoxKind::kConfirmation, text, ftn::BoxButtons::kNone);
  return false;
}

}  // namespace

std::string FormatAddress(const Address& address) {
  // to_string takes the 8-bit Zone as an int, so zone 2 becomes the digit 2 and not the byte 02h.
  std::string text = std::to_string(address.Zone);
  text += ':';
  text += std::to_string(address.Net);
  text += '/';
  text += std::to_string(address.Node);
  if (address.Point != 0) {
    text += '.';
    text += std::to_string(address.Point);
  }
  return text;
}

bool ParseAddress(std::string_view input, std::string_view current_aka, ftn::Reporter& reporter,
                  Address& address) {
  std::string text;
  for (char c : input) {
    if (c != ' ') text.push_back(c);
  }
  std::string def(current_aka);
  // An empty input takes the whole default, its point included; a partial one such as "5" gets
  // point 0.
  if (text.empty()) text = def;

  // Zone and net: the part before the separator, or the default's part when
  // the input has none or leaves it empty. The default always loses its part
  // so that the next one starts where it should.
  auto take_part = [&](char separator) {
    std::string part;
    if (text.find(separator) != std::string::npos) part = TakeBefore(text, separator);
    std::string def_part = TakeBefore(def, separator);
    return part.empty() ? def_part : part;
  };
  // The zone must be taken before the net, as both texts are used up from the left. For "3:5" with
  // default "2:280/1.3" this call gives "3" and leaves "5" and "280/1.3"; the next finds no slash
  // in "5", so it gives "280" and leaves "1.3" of the default.
  std::string zone = take_part(':');
  std::string net = take_part('/');

  std::string node;
  std::string point(1, '0');
  if (text.find('.') != std::string::npos) {
    node = TakeBefore(text, '.');
    point = text;
    if (node.empty()) node = TakeBefore(def, '.');
  } else {
    node = text;
  }

  // The limit is that of the 8-bit Zone. Zone 0 passes here, while ftn::ParseAddress refuses it.
  std::optional<uint32_t> value = ParseAddressPart(zone, 255);
  if (!value) return Fail(reporter, "zone", zone);
  address.Zone = static_cast<uint8_t>(*value);
  value = ParseAddressPart(net, 65535);
  if (!value) return Fail(reporter, "net", net);
  address.Net = static_cast<uint16_t>(*value);
  value = ParseAddressPart(node, 65535);
  if (!value) return Fail(reporter, "node", node);
  address.Node = static_cast<uint16_t>(*value);
  value = ParseAddressPart(point, 65535);
  if (!value) return Fail(reporter, "point", point);
  address.Point = static_cast<uint16_t>(*value);
  return true;
}

std::string UpperCase(std::string_view text) { return base::UpperAscii(text); }

}  // namespace config
