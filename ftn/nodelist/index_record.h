#pragma once

// The record of the two nodelist index files ZOLTNAME.NL (sorted by name) and
// ZOLTADDR.NL (sorted by address). Both files are nothing but these records,
// back to back, so record i starts at byte kIndexRecordSize * i.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/byte_io.h"

namespace nodelist {

inline constexpr std::size_t kIndexRecordSize = 44;
inline constexpr std::size_t kSysopNameCapacity = 35;
inline constexpr std::size_t kIndexNameOffset = 8;  // the name's length byte

// A sysop name of at most kSysopNameCapacity characters, kept without
// allocation because the compiler handles millions of them.
class SysopName {
 public:
  SysopName() = default;
  explicit SysopName(std::string_view text) { Assign(text); }

  // Keeps the first kSysopNameCapacity characters of `text`.
  void Assign(std::string_view text);
  std::string_view view() const { return {chars_.data(), length_}; }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

  friend bool operator==(const SysopName& a, const SysopName& b) { return a.view() == b.view(); }

 private:
  std::array<char, kSysopNameCapacity> chars_{};
  uint8_t length_ = 0;
};

struct IndexRecord {
  uint16_t zone = 0;
  uint16_t net = 0;   // the region number for a region's own entry
  uint16_t node = 0;  // 0 for the entry of a zone, region or net itself
  uint16_t point = 0;
  SysopName name;

  friend bool operator==(const IndexRecord&, const IndexRecord&) = default;
};

// Layout (little-endian): zone 0, net 2, node 4, point 6 (16 bits each),
// name length at 8, the name's characters from 9, zero bytes up to 44.
void EncodeIndexRecord(const IndexRecord& record, std::span<uint8_t, kIndexRecordSize> bytes);
IndexRecord DecodeIndexRecord(std::span<const uint8_t, kIndexRecordSize> bytes);

// Reads a length byte and kSysopNameCapacity characters; a length above the
// capacity is read as the capacity.
SysopName ReadSysopName(base::ByteReader& in);

}  // namespace nodelist
