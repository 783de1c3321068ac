/*
 * Decodes one UTF-8 sequence: the lead byte gives the length and the first bits, and each
 * continuation byte adds six more.
 */
#include "platform/base/utf8.h"

#include <cstdint>

namespace base {

std::optional<Utf8Char> DecodeUtf8At(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  if (lead < 0x80) return Utf8Char{lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  // C0h and C1h could only start overlong two-byte forms, so the range begins at C2h.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    // For E2 82 AC the code goes 2h, 82h, 20ACh.
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF) return std::nullopt;
  return Utf8Char{code, length};
}

}  // namespace base
