#include "ftn/charset/converter.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/base/cp437.h"
#include "platform/base/utf8.h"

namespace charset {
namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kIconvFailed = static_cast<std::size_t>(-1);
constexpr std::size_t kUnitSize = sizeof(char32_t);

// UTF-32 in the machine's byte order, without a byte-order mark.
const char* Utf32Name() {
  return std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
}

bool IsControl(char32_t code) { return code < 0x20 || code == 0x7F; }

char32_t DecodeCp437Byte(uint8_t byte) {
  return byte < 0x20 ? static_cast<char32_t>(byte) : base::Cp437ToUnicode(byte);
}

// The CP437 byte of a character, or nothing.
std::optional<uint8_t> EncodeCp437Char(char32_t code) {
  if (IsControl(code)) return static_cast<uint8_t>(code);
  // No character maps to 00h here (the byte's blank picture maps to 20h);
  // a picture of a control byte is refused (see Converter).
  const uint8_t byte = base::UnicodeToCp437(code, 0);
  if (byte < 0x20) return std::nullopt;
  return byte;
}

Decoded DecodeCp437(std::string_view bytes) {
  Decoded decoded;
  decoded.text.reserve(bytes.size());
  for (char b : bytes) decoded.text.push_back(DecodeCp437Byte(static_cast<uint8_t>(b)));
  return decoded;
}

Encoded EncodeCp437(std::u32string_view text) {
  Encoded encoded;
  encoded.bytes.reserve(text.size());
  for (char32_t code : text) {
    const std::optional<uint8_t> byte = EncodeCp437Char(code);
    if (!byte) encoded.complete = false;
    encoded.bytes.push_back(static_cast<char>(byte.value_or(kUnfitByte)));
  }
  return encoded;
}

Decoded DecodeWith(iconv_t descriptor, std::string_view bytes) {
  Decoded decoded;
  // A byte gives at most one character in every set, U+FFFD included.
  decoded.text.resize(bytes.size());
  char* out = reinterpret_cast<char*>(decoded.text.data());
  std::size_t out_left = decoded.text.size() * kUnitSize;
  // iconv does not write through its input pointer; its interface is older
  // than const.
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  (void)iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  while (in_left > 0) {
    if (iconv(descriptor, &in, &in_left, &out, &out_left) != kIconvFailed) break;
    if (errno == E2BIG || out_left < kUnitSize) break;  // cannot be, by the size above
    // EILSEQ (no character, or the start of a broken sequence) or EINVAL
    // (a sequence cut off by the end): the byte is one U+FFFD, and the
    // conversion goes on after it.
    const char32_t replacement = kReplacementCharacter;
    std::memcpy(out, &replacement, kUnitSize);
    out += kUnitSize;
    out_left -= kUnitSize;
    ++in;
    --in_left;
    ++decoded.replaced;
  }
  decoded.text.resize(decoded.text.size() - out_left / kUnitSize);
  return decoded;
}

Encoded EncodeWith(iconv_t descriptor, std::u32string_view text) {
  Encoded encoded;
  // At most four bytes a character (UTF-8); one in the other sets.
  encoded.bytes.resize(text.size() * 4);
  char* out = encoded.bytes.data();
  std::size_t out_left = encoded.bytes.size();
  char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
  std::size_t in_left = text.size() * kUnitSize;
  (void)iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  while (in_left >= kUnitSize) {
    if (iconv(descriptor, &in, &in_left, &out, &out_left) != kIconvFailed) break;
    if (errno == E2BIG || out_left == 0) break;  // cannot be, by the size above
    // A character the set has no bytes for, or no character at all (a
    // surrogate, a code above U+10FFFF).
    *out++ = kUnfitByte;
    --out_left;
    in += kUnitSize;
    in_left -= kUnitSize;
    encoded.complete = false;
  }
  if (in_left != 0) encoded.complete = false;
  encoded.bytes.resize(encoded.bytes.size() - out_left);
  return encoded;
}

std::u32string DecodeUtf8Input(std::string_view utf8, bool& broken) {
  std::u32string text;
  text.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<base::Utf8Char> c = base::DecodeUtf8At(utf8, at);
    if (!c || (c->code >= 0xD800 && c->code <= 0xDFFF)) {
      text.push_back(kReplacementCharacter);
      broken = true;
      ++at;
      continue;
    }
    text.push_back(c->code);
    at += c->length;
  }
  return text;
}

}  // namespace

Converter::~Converter() {
  for (auto& direction : slots_) {
    for (Slot& slot : direction) {
      if (slot.descriptor != nullptr) (void)iconv_close(static_cast<iconv_t>(slot.descriptor));
    }
  }
}

void* Converter::DescriptorFor(Charset set, Direction direction, base::Status& status) {
  Slot& slot = slots_[direction][static_cast<std::size_t>(set)];
  const char* name = iconv_name_(set);
  if (!slot.tried) {
    slot.tried = true;
    if (name != nullptr) {
      const iconv_t descriptor =
          direction == kDecode ? iconv_open(Utf32Name(), name) : iconv_open(name, Utf32Name());
      if (descriptor == kNoDescriptor) {
        slot.error = errno;
      } else {
        slot.descriptor = descriptor;
        ++opened_;
      }
    }
  }
  if (slot.descriptor == nullptr && name != nullptr) {
    const bool decode = direction == kDecode;
    status = base::Status::Error(
        slot.error, std::string(decode ? "No conversion from " : "No conversion to ") +
                        std::string(ChrsIdentifier(set)) + " (" + std::strerror(slot.error) +
                        (decode ? "): read as CP437" : "): written as CP437"));
  }
  return slot.descriptor;
}

Decoded Converter::Decode(Charset set, std::string_view bytes) {
  base::Status status;
  void* descriptor = DescriptorFor(set, kDecode, status);
  Decoded decoded = descriptor == nullptr ? DecodeCp437(bytes)
                                          : DecodeWith(static_cast<iconv_t>(descriptor), bytes);
  decoded.status = std::move(status);
  return decoded;
}

DecodedUtf8 Converter::DecodeToUtf8(Charset set, std::string_view bytes) {
  Decoded decoded = Decode(set, bytes);
  DecodedUtf8 utf8;
  utf8.text.reserve(decoded.text.size());
  for (char32_t code : decoded.text) AppendUtf8(code, utf8.text);
  utf8.replaced = decoded.replaced;
  utf8.status = std::move(decoded.status);
  return utf8;
}

Encoded Converter::Encode(Charset set, std::u32string_view text) {
  base::Status status;
  void* descriptor = DescriptorFor(set, kEncode, status);
  Encoded encoded = descriptor == nullptr ? EncodeCp437(text)
                                          : EncodeWith(static_cast<iconv_t>(descriptor), text);
  encoded.status = std::move(status);
  return encoded;
}

Encoded Converter::EncodeUtf8(Charset set, std::string_view utf8) {
  bool broken = false;
  const std::u32string text = DecodeUtf8Input(utf8, broken);
  Encoded encoded = Encode(set, text);
  if (broken) encoded.complete = false;
  return encoded;
}

bool Converter::Fits(Charset set, std::u32string_view text) {
  Encoded encoded = Encode(set, text);
  return encoded.status.ok() && encoded.complete;
}

Charset ChooseCharsetToStore(Converter& converter, Charset original, std::u32string_view text) {
  if (converter.Fits(Charset::kCp437, text)) return Charset::kCp437;
  if (original != Charset::kUtf8 && converter.Fits(original, text)) return original;
  return Charset::kUtf8;
}

void AppendUtf8(char32_t code, std::string& out) {
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacementCharacter;
  const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

}  // namespace charset
