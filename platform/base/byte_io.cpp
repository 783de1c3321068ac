#include "platform/base/byte_io.h"

#include <algorithm>

namespace base {

uint8_t ByteReader::U8() {
  if (offset_ >= bytes_.size()) {
    failed_ = true;
    ++offset_;
    return 0;
  }
  return bytes_[offset_++];
}

uint16_t ByteReader::U16() {
  uint16_t low = U8();
  uint16_t high = U8();
  return static_cast<uint16_t>(low | (high << 8));
}

uint32_t ByteReader::U32() {
  uint32_t low = U16();
  uint32_t high = U16();
  return low | (high << 16);
}

std::string ByteReader::Text(std::size_t capacity) {
  std::size_t length = std::min<std::size_t>(U8(), capacity);
  std::string raw = Raw(capacity);
  raw.resize(length);
  return raw;
}

std::string ByteReader::Raw(std::size_t count) {
  std::string out(count, '\0');
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<char>(U8());
  return out;
}

void ByteReader::Skip(std::size_t count) {
  offset_ += count;
  if (offset_ > bytes_.size()) failed_ = true;
}

void ByteWriter::U8(uint8_t value) {
  if (offset_ >= bytes_.size()) {
    failed_ = true;
    ++offset_;
    return;
  }
  bytes_[offset_++] = value;
}

void ByteWriter::U16(uint16_t value) {
  U8(static_cast<uint8_t>(value & 0xFF));
  U8(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::U32(uint32_t value) {
  U16(static_cast<uint16_t>(value & 0xFFFF));
  U16(static_cast<uint16_t>(value >> 16));
}

void ByteWriter::Text(std::string_view text, std::size_t capacity) {
  std::size_t length = std::min(text.size(), capacity);
  U8(static_cast<uint8_t>(std::min<std::size_t>(length, 255)));
  Raw(text.substr(0, length));
  Zeros(capacity - length);
}

void ByteWriter::Raw(std::string_view raw) {
  for (char c : raw) U8(static_cast<uint8_t>(c));
}

void ByteWriter::Zeros(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) U8(0);
}

}  // namespace base
