#include "nodelist-compiler/work_record.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"

namespace nodelist {

void EncodeWorkRecord(const WorkRecord& record, std::span<uint8_t, kWorkRecordSize> bytes) {
  base::ByteWriter out(bytes);
  out.U16(record.entry.zone);
  out.U16(record.entry.net);
  out.U16(record.entry.node);
  out.U16(record.entry.point);
  out.Text(record.entry.name.view(), kSysopNameCapacity);
  out.Text(record.key.view(), kSysopNameCapacity);
}

WorkRecord DecodeWorkRecord(std::span<const uint8_t, kWorkRecordSize> bytes) {
  base::ByteReader in(bytes);
  WorkRecord record;
  record.entry.zone = in.U16();
  record.entry.net = in.U16();
  record.entry.node = in.U16();
  record.entry.point = in.U16();
  record.entry.name = ReadSysopName(in);
  record.key = ReadSysopName(in);
  return record;
}

IndexRecord EntryOfWorkRecord(std::span<const uint8_t, kWorkRecordSize> bytes) {
  return DecodeIndexRecord(bytes.first<kIndexRecordSize>());
}

void CopyIndexRecord(std::span<const uint8_t, kWorkRecordSize> work,
                     std::span<uint8_t, kIndexRecordSize> entry) {
  constexpr std::size_t kLengthAt = kIndexNameOffset;
  const std::size_t length = std::min<std::size_t>(work[kLengthAt], kSysopNameCapacity);
  std::memcpy(entry.data(), work.data(), kIndexRecordSize);
  entry[kLengthAt] = static_cast<uint8_t>(length);
  // The bytes after the name are zeros, whatever the work record holds there.
  for (std::size_t k = 0; k < kSysopNameCapacity; ++k) {
    uint8_t& c = entry[kLengthAt + 1 + k];
    c = k < length ? c : 0;
  }
}

}  // namespace nodelist
