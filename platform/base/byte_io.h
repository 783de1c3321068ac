#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace base {

// Reads little-endian fields from a byte array of a record's exact size.
// A read past the end yields zeros and sets Failed(); nothing outside the
// array is ever touched.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // Defined here so that codecs of records read by the million stay fast.
  uint8_t U8() {
    if (offset_ >= bytes_.size()) {
      failed_ = true;
      ++offset_;
      return 0;
    }
    return bytes_[offset_++];
  }
  uint16_t U16() {
    uint16_t low = U8();
    uint16_t high = U8();
    return static_cast<uint16_t>(low | (high << 8));
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    uint32_t low = U16();
    uint32_t high = U16();
    return low | (high << 16);
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A length-prefixed text of capacity N stored in N + 1 bytes. A length byte
  // above the capacity is read as the capacity.
  std::string Text(std::size_t capacity);
  // The raw bytes of a field, for fields kept byte for byte.
  std::string Raw(std::size_t count);
  // The same into a caller's array, for hot paths that must not allocate.
  void Bytes(std::span<uint8_t> out);
  void Skip(std::size_t count);
  void Seek(std::size_t offset) { offset_ = offset; }

  std::size_t Offset() const { return offset_; }
  bool Failed() const { return failed_; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

// Writes little-endian fields into a byte array of a record's exact size.
// A write past the end is dropped and sets Failed().
class ByteWriter {
 public:
  explicit ByteWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}

  void U8(uint8_t value) {
    if (offset_ >= bytes_.size()) {
      failed_ = true;
      ++offset_;
      return;
    }
    bytes_[offset_++] = value;
  }
  void U16(uint16_t value) {
    U8(static_cast<uint8_t>(value & 0xFF));
    U8(static_cast<uint8_t>(value >> 8));
  }
  void I16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value & 0xFFFF));
    U16(static_cast<uint16_t>(value >> 16));
  }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  // Length byte, the text cut to the capacity, then zero bytes up to the
  // capacity: how a record built from scratch is filled.
  void Text(std::string_view text, std::size_t capacity);
  void Raw(std::string_view raw);
  void Zeros(std::size_t count);
  void Seek(std::size_t offset) { offset_ = offset; }

  std::size_t Offset() const { return offset_; }
  bool Failed() const { return failed_; }

 private:
  std::span<uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

}  // namespace base
