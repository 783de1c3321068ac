#pragma once

// The record of the compiler's work file ZOLT.$$$: one per nodelist entry, in
// nodelist order, with the sort key stored beside the name so that the name
// sort compares stored bytes only.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "ftn/nodelist/index_record.h"

namespace base {
class ByteReader;
}

namespace nodelist {

inline constexpr std::size_t kWorkRecordSize = 80;
inline constexpr std::size_t kWorkNameOffset = 8;
inline constexpr std::size_t kWorkKeyOffset = 44;

struct WorkRecord {
  IndexRecord entry;
  SysopName key;  // the name through the upper-case table

  friend bool operator==(const WorkRecord&, const WorkRecord&) = default;
};

// Layout (little-endian): zone 0, net 2, node 4, point 6; the name as a
// length byte and 35 characters at 8; the key in the same form at 44. The
// bytes after each text are written as zeros.
void EncodeWorkRecord(const WorkRecord& record, std::span<uint8_t, kWorkRecordSize> bytes);
WorkRecord DecodeWorkRecord(std::span<const uint8_t, kWorkRecordSize> bytes);

// The index record of an entry: the work record begins with the index
// record's layout, so it is decoded from its first kIndexRecordSize bytes.
IndexRecord EntryOfWorkRecord(std::span<const uint8_t, kWorkRecordSize> bytes);

// The encoded index record of an encoded work record, as EncodeIndexRecord
// would write EntryOfWorkRecord's result, without building the record: the
// compiler writes one per entry and pass.
void CopyIndexRecord(std::span<const uint8_t, kWorkRecordSize> work,
                     std::span<uint8_t, kIndexRecordSize> entry);

// The orders of the two index files, on encoded work records. Both are called
// once per comparison of the sort, so they read the stored bytes in place.
//
// Keys compare eight characters at a time, each group read as one
// big-endian number: most pairs of names are put in order by the first
// group, and no comparison calls out of line. The last three of the 35
// places are compared one by one, as a group there would reach past the
// record.
inline uint64_t KeyGroup(const uint8_t* characters, std::size_t length) {
  uint64_t word;
  std::memcpy(&word, characters, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  // Only the first `length` characters count; the bytes after them do not.
  return length >= 8 ? word : length == 0 ? 0 : word & ~(~uint64_t{0} >> (8 * length));
}

inline bool NameKeyLess(const uint8_t* a, const uint8_t* b) {
  const std::size_t length_a = std::min<std::size_t>(a[kWorkKeyOffset], kSysopNameCapacity);
  const std::size_t length_b = std::min<std::size_t>(b[kWorkKeyOffset], kSysopNameCapacity);
  const std::size_t common = std::min(length_a, length_b);
  const uint8_t* key_a = a + kWorkKeyOffset + 1;
  const uint8_t* key_b = b + kWorkKeyOffset + 1;
  constexpr std::size_t kGrouped = kSysopNameCapacity / 8 * 8;
  std::size_t at = 0;
  for (; at < common && at < kGrouped; at += 8) {
    const uint64_t group_a = KeyGroup(key_a + at, common - at);
    const uint64_t group_b = KeyGroup(key_b + at, common - at);
    if (group_a != group_b) return group_a < group_b;
  }
  for (; at < common; ++at) {
    if (key_a[at] != key_b[at]) return key_a[at] < key_b[at];
  }
  return length_a < length_b;
}

// Zone, net, node and point as one number whose order is the address order.
inline uint64_t StoredAddressKey(const uint8_t* record) {
  auto word = [record](int offset) {
    return static_cast<uint64_t>(record[offset] | (record[offset + 1] << 8));
  };
  return (word(0) << 48) | (word(2) << 32) | (word(4) << 16) | word(6);
}

inline bool AddressLess(const uint8_t* a, const uint8_t* b) {
  return StoredAddressKey(a) < StoredAddressKey(b);
}

}  // namespace nodelist
