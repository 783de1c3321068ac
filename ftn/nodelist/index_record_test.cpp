/*
 * Checks the record's bytes against a hand-written example in both directions, then the two ways a
 * name can be too long: in the text given and in the stored length byte.
 */
#include "ftn/nodelist/index_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace nodelist {
namespace {

// Gives N bytes that start with `head` and are zero after it; `head` must not be longer than N.
template <std::size_t N>
std::array<uint8_t, N> Bytes(std::initializer_list<uint8_t> head) {
  std::array<uint8_t, N> bytes{};
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

TEST(IndexRecord, GoldenBytes) {
  // Net 280 is 0x0118, so its bytes are 18 01, low byte first.
  IndexRecord record{2, 280, 0x1234, 0xFFFF, SysopName("Ab c")};
  auto expected = Bytes<kIndexRecordSize>(
      {0x02, 0x00, 0x18, 0x01, 0x34, 0x12, 0xFF, 0xFF, 4, 'A', 'b', ' ', 'c'});

  std::array<uint8_t, kIndexRecordSize> bytes;
  bytes.fill(0xEE);  // every byte must be written, those behind the name as zeros
  EncodeIndexRecord(record, bytes);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(DecodeIndexRecord(expected), record);
}

TEST(IndexRecord, NameIsCutTo35AndOverlongLengthIsClamped) {
  std::string forty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  IndexRecord record{1, 1, 1, 0, SysopName(forty)};
  std::array<uint8_t, kIndexRecordSize> bytes;
  EncodeIndexRecord(record, bytes);
  EXPECT_EQ(bytes[8], 35);
  EXPECT_EQ(std::string(bytes.begin() + 9, bytes.end()), forty.substr(0, 35));

  bytes[8] = 200;  // a damaged length byte never reads past the record
  // The length 200 is read as 35.
  EXPECT_EQ(DecodeIndexRecord(bytes).name.view(), forty.substr(0, 35));
}

}  // namespace
}  // namespace nodelist
