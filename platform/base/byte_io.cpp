/*
 * Moves whole blocks for ByteReader and ByteWriter, where the inline members go byte by byte.
 * Inside limits each access to the part of a field that lies in the array, but the offset always
 * advances by the full size asked for. Later fields thus keep their places after a failure, and
 * one look at Failed() at the end covers the whole record.
 */
#include "platform/base/byte_io.h"

#include <algorithm>
#include <cstring>

namespace base {

std::string ByteReader::Text(std::size_t capacity) {
  std::size_t length = std::min<std::size_t>(U8(), capacity);
  // All `capacity` bytes are taken even for a short text, so the next read starts behind the
  // padding.
  std::string raw = Raw(capacity);
  raw.resize(length);
  return raw;
}

namespace {

// How many of `count` bytes at `offset` lie inside an array of `size`.
std::size_t Inside(std::size_t offset, std::size_t count, std::size_t size) {
  // The offset may already be past the end after a failed call or a Seek, and size - offset would
  // then wrap round to a huge count.
  return offset < size ? std::min(count, size - offset) : 0;
}

}  // namespace

std::string ByteReader::Raw(std::size_t count) {
  std::string out(count, '\0');
  Bytes(std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()), count));
  return out;
}

void ByteReader::Bytes(std::span<uint8_t> out) {
  std::size_t inside = Inside(offset_, out.size(), bytes_.size());
  if (inside > 0) std::memcpy(out.data(), bytes_.data() + offset_, inside);
  if (inside < out.size()) {
    std::memset(out.data() + inside, 0, out.size() - inside);
    failed_ = true;
  }
  offset_ += out.size();
}

void ByteReader::Skip(std::size_t count) {
  offset_ += count;
  // Stopping exactly at the end is no failure, as no byte past it was asked for.
  if (offset_ > bytes_.size()) failed_ = true;
}

void ByteWriter::Text(std::string_view text, std::size_t capacity) {
  std::size_t length = std::min(text.size(), capacity);
  U8(static_cast<uint8_t>(std::min<std::size_t>(length, 255)));
  Raw(text.substr(0, length));
  Zeros(capacity - length);
}

void ByteWriter::Raw(std::string_view raw) {
  std::size_t inside = Inside(offset_, raw.size(), bytes_.size());
  if (inside > 0) std::memcpy(bytes_.data() + offset_, raw.data(), inside);
  if (inside < raw.size()) failed_ = true;
  offset_ += raw.size();
}

void ByteWriter::Zeros(std::size_t count) {
  std::size_t inside = Inside(offset_, count, bytes_.size());
  if (inside > 0) std::memset(bytes_.data() + offset_, 0, inside);
  if (inside < count) failed_ = true;
  offset_ += count;
}

}  // namespace base
