/*
 * Builds and reads a memo's record as one byte vector. The factories give it at least the two
 * length bytes, which length() and Text() rely on.
 */
#include "platform/tv/memo_data.h"

#include <algorithm>

#include "platform/base/byte_io.h"
#include "platform/tv/utf8_clusters.h"

namespace tv {

MemoData MemoData::FromText(std::string_view text, int buffer_size) {
  // The length field has 16 bits, so a larger buffer could hold text it cannot count.
  buffer_size = std::clamp(buffer_size, 0, 0xFFFF);
  const int length = std::min(static_cast<int>(text.size()), buffer_size);
  std::vector<uint8_t> bytes(static_cast<size_t>(buffer_size) + 2, 0);
  base::ByteWriter w(bytes);
  w.U16(static_cast<uint16_t>(length));
  w.Raw(text.substr(0, length));
  return MemoData(std::move(bytes));
}

MemoData MemoData::FromUtf8Text(std::string_view text, int buffer_size) {
  const int fits = utf8::CutAtCharacter(text, std::clamp(buffer_size, 0, 0xFFFF));
  return FromText(text.substr(0, fits), buffer_size);
}

MemoData MemoData::FromBytes(std::vector<uint8_t> bytes) {
  if (bytes.size() < 2) bytes.resize(2, 0);
  return MemoData(std::move(bytes));
}

int MemoData::length() const {
  base::ByteReader r(bytes_);
  // Keeps Text() inside the vector: a stored length of 9 with 2 buffer bytes counts as 2.
  return std::min<int>(r.U16(), buffer_size());
}

std::string MemoData::Text() const {
  return std::string(bytes_.begin() + 2, bytes_.begin() + 2 + length());
}

}  // namespace tv
