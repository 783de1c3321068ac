/*
 * Pins the stored form of work records and the functions that work directly on those bytes. The
 * first test fixes the layout in both directions, the second holds CopyIndexRecord to the result
 * of the slower decode and encode, and the third runs both sort orders over pairs of encoded
 * records. Buffers are prefilled or garbled on purpose, so that a byte left unwritten, or one read
 * from behind a text, changes a result.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "nodelist-compiler/work_record.h"

namespace nodelist {
namespace {

// The size is given by the caller and the rest of the array stays zero. The copy checks no bounds,
// so `head` may hold at most N bytes.
template <std::size_t N>
std::array<uint8_t, N> Bytes(std::initializer_list<uint8_t> head) {
  std::array<uint8_t, N> bytes{};
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

TEST(WorkRecord, GoldenBytes) {
  WorkRecord record{{0x0539, 2, 3, 7, SysopName("Mr x")}, SysopName("MR X")};
  // Zone 0x0539 is stored low byte first, as 39 05. The eight address bytes are followed by the
  // name's length at 8 and its characters from 9.
  auto expected = Bytes<kWorkRecordSize>(
      {0x39, 0x05, 0x02, 0x00, 0x03, 0x00, 0x07, 0x00, 4, 'M', 'r', ' ', 'x'});
  // The name field takes 1 + 35 bytes from 8, which puts the key's length byte at 44. Everything
  // not set here must come out as zero.
  expected[44] = 4;
  expected[45] = 'M';
  expected[46] = 'R';
  expected[47] = ' ';
  expected[48] = 'X';

  std::array<uint8_t, kWorkRecordSize> bytes;
  // A byte the encoder skipped would stay EEh and fail the compare with the expected zeros.
  bytes.fill(0xEE);
  EncodeWorkRecord(record, bytes);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(DecodeWorkRecord(expected), record);
}

// The compiler copies the index record out of the work record; it must give
// the bytes that decoding and encoding again give, also for bytes no encoder
// writes (a length above 35, characters after the name).
TEST(WorkRecord, CopiedIndexRecordIsTheEncodedEntry) {
  // "Jo Doe" has six characters, so its name ends at 8 + 1 + 6 = 15. The "empty name" case changes
  // just the length byte, so the old letters remain behind it and must not reach the copy.
  std::array<uint8_t, kWorkRecordSize> plain;
  EncodeWorkRecord({{2, 280, 17, 4, SysopName("Jo Doe")}, SysopName("JO DOE")}, plain);
  const struct {
    const char* name;
    int length;    // written over the length byte unless -1
    uint8_t fill;  // written over every byte after the name unless 0
  } cases[] = {{"as encoded", -1, 0},       {"empty name", 0, 0},   {"junk after the name", -1, 0xA5},
               {"length 35", 35, 'q'}, {"length above 35", 200, 'q'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<uint8_t, kWorkRecordSize> work = plain;
    if (c.length >= 0) work[kWorkNameOffset] = static_cast<uint8_t>(c.length);
    // Uses the length byte as changed above, capped at 35: both 35 and 200 give 44, so the fill
    // starts at the key. The copy's last group of eight reads bytes 41 to 48 and must drop those
    // from 44 on.
    const std::size_t name_end =
        kWorkNameOffset + 1 + std::min<std::size_t>(work[kWorkNameOffset], kSysopNameCapacity);
    if (c.fill != 0) std::fill(work.begin() + name_end, work.end(), c.fill);
    std::array<uint8_t, kIndexRecordSize> expected, copied;
    EncodeIndexRecord(EntryOfWorkRecord(work), expected);
    copied.fill(0xEE);
    CopyIndexRecord(work, copied);
    EXPECT_EQ(copied, expected);
  }
}

// The key doubles as the name, since neither order looks at the name field.
std::array<uint8_t, kWorkRecordSize> Stored(uint16_t zone, uint16_t net, uint16_t node,
                                            uint16_t point, const std::string& key) {
  std::array<uint8_t, kWorkRecordSize> bytes;
  EncodeWorkRecord({{zone, net, node, point, SysopName(key)}, SysopName(key)}, bytes);
  return bytes;
}

// The same record with `fill` behind the key's characters.
std::array<uint8_t, kWorkRecordSize> Garbled(std::array<uint8_t, kWorkRecordSize> record,
                                             char fill) {
  // Starts right behind the key's last character: for "AB" at 44 + 1 + 2 = 47.
  for (std::size_t at = kWorkKeyOffset + 1 + record[kWorkKeyOffset]; at < kWorkRecordSize; ++at) {
    record[at] = static_cast<uint8_t>(fill);
  }
  return record;
}

TEST(WorkRecord, StoredOrders) {
  struct Case {
    const char* name;
    std::array<uint8_t, kWorkRecordSize> a, b;
    // Whether `a` sorts strictly before `b` by key and by address; equal records are false in
    // both.
    bool name_less, address_less;
  };
  // The lengths sit around the groups of eight that NameKeyLess compares. With 34 equal characters
  // the difference is at index 34, past the 32 grouped ones, so the byte loop must find it. Seven
  // characters need the eighth byte masked out of the group, and eight against nine leaves the
  // decision to the length. As a signed char 81h would be negative and sort before "Z"; the order
  // must treat it as 129 against 90.
  const Case cases[] = {
      {"prefix first", Stored(1, 0, 0, 0, "AB"), Stored(1, 0, 0, 0, "AB C"), true, false},
      {"bytes unsigned", Stored(1, 0, 0, 0, "\x81"), Stored(1, 0, 0, 0, "Z"), false, false},
      {"equal", Stored(1, 2, 3, 4, "SAME"), Stored(1, 2, 3, 4, "SAME"), false, false},
      {"zone before net", Stored(1, 900, 0, 0, "B"), Stored(2, 1, 0, 0, "A"), false, true},
      {"net above 255", Stored(2, 256, 0, 0, "A"), Stored(2, 257, 0, 0, "A"), false, true},
      {"point counts last", Stored(2, 5, 9, 1, "A"), Stored(2, 5, 9, 0, "A"), false, false},
      {"node unsigned", Stored(2, 5, 1, 0, "A"), Stored(2, 5, 0x8000, 0, "A"), false, true},
      {"a NUL character after the prefix", Stored(1, 0, 0, 0, "AB"),
       Stored(1, 0, 0, 0, std::string("AB\0", 3)), true, false},
      {"differ in the last character", Stored(1, 0, 0, 0, std::string(34, 'K') + "A"),
       Stored(1, 0, 0, 0, std::string(34, 'K') + "B"), true, false},
      {"differ in the ninth character", Stored(1, 0, 0, 0, "KKKKKKKKB"),
       Stored(1, 0, 0, 0, "KKKKKKKKA"), false, false},
      {"30 and 29 characters", Stored(1, 0, 0, 0, std::string(29, 'K')),
       Stored(1, 0, 0, 0, std::string(30, 'K')), true, false},
      {"bytes after the length do not count", Garbled(Stored(1, 0, 0, 0, "AB"), 'z'),
       Garbled(Stored(1, 0, 0, 0, "AB C"), '\x01'), true, false},
      {"seven equal characters, different bytes after them",
       Garbled(Stored(1, 0, 0, 0, "ABCDEFG"), 'z'), Garbled(Stored(1, 0, 0, 0, "ABCDEFG"), '\x01'),
       false, false},
      {"differ in the eighth character", Stored(1, 0, 0, 0, "KKKKKKKA"),
       Stored(1, 0, 0, 0, "KKKKKKKB"), true, false},
      {"eight characters and a longer key", Garbled(Stored(1, 0, 0, 0, "KKKKKKKK"), 'z'),
       Stored(1, 0, 0, 0, "KKKKKKKKA"), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both orders run on every pair, as they can disagree: in "zone before net" the key B is not
    // below A, yet zone 1 is below zone 2 despite its higher net.
    EXPECT_EQ(NameKeyLess(c.a.data(), c.b.data()), c.name_less);
    EXPECT_EQ(AddressLess(c.a.data(), c.b.data()), c.address_less);
  }
}

}  // namespace
}  // namespace nodelist
