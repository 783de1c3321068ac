/*
 * Converts index records to and from their 44 bytes, field by field in the same order both ways.
 * Names pass through SysopName, which holds its length to the capacity.
 */
#include "ftn/nodelist/index_record.h"

#include <algorithm>

#include "platform/base/byte_io.h"

namespace nodelist {

void SysopName::Assign(std::string_view text) {
  length_ = static_cast<uint8_t>(std::min(text.size(), kSysopNameCapacity));
  std::copy_n(text.data(), length_, chars_.data());
  // Clears what a longer earlier name left behind.
  std::fill(chars_.begin() + length_, chars_.end(), '\0');
}

SysopName ReadSysopName(base::ByteReader& in) {
  std::size_t length = std::min<std::size_t>(in.U8(), kSysopNameCapacity);
  std::array<uint8_t, kSysopNameCapacity> chars;
  // Takes all 35 characters whatever the length says, so the reader ends behind the field.
  in.Bytes(chars);
  return SysopName(std::string_view(reinterpret_cast<const char*>(chars.data()), length));
}

void EncodeIndexRecord(const IndexRecord& record, std::span<uint8_t, kIndexRecordSize> bytes) {
  base::ByteWriter out(bytes);
  out.U16(record.zone);
  out.U16(record.net);
  out.U16(record.node);
  out.U16(record.point);
  // Length byte plus padded characters: 8 + 1 + 35 = 44.
  out.Text(record.name.view(), kSysopNameCapacity);
}

IndexRecord DecodeIndexRecord(std::span<const uint8_t, kIndexRecordSize> bytes) {
  base::ByteReader in(bytes);
  IndexRecord record;
  record.zone = in.U16();
  record.net = in.U16();
  record.node = in.U16();
  record.point = in.U16();
  record.name = ReadSysopName(in);
  return record;
}

}  // namespace nodelist
