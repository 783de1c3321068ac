#include "nodelist-compiler/work_record.h"

#include <algorithm>
#include <bit>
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

namespace {

// The bytes of a group of eight that hold the first `valid` characters.
uint64_t CharacterMask(std::size_t valid) {
  if (valid >= 8) return ~uint64_t{0};
  if constexpr (std::endian::native == std::endian::little) {
    return (uint64_t{1} << (8 * valid)) - 1;
  } else {
    return valid == 0 ? 0 : ~(~uint64_t{0} >> (8 * valid));
  }
}

}  // namespace

void CopyIndexRecord(std::span<const uint8_t, kWorkRecordSize> work,
                     std::span<uint8_t, kIndexRecordSize> entry) {
  constexpr std::size_t kNameAt = kIndexNameOffset + 1;
  const std::size_t length = std::min<std::size_t>(work[kIndexNameOffset], kSysopNameCapacity);
  std::memcpy(entry.data(), work.data(), kNameAt);
  entry[kIndexNameOffset] = static_cast<uint8_t>(length);
  // The characters eight at a time, the bytes after the name made zeros
  // whatever the work record holds there. The last group reads on into the
  // key, inside the work record, and keeps only what fits.
  for (std::size_t at = 0; at < kSysopNameCapacity; at += 8) {
    uint64_t group;
    std::memcpy(&group, work.data() + kNameAt + at, sizeof group);
    group &= CharacterMask(length > at ? length - at : 0);
    std::memcpy(entry.data() + kNameAt + at, &group,
                std::min(sizeof group, kSysopNameCapacity - at));
  }
}

}  // namespace nodelist
