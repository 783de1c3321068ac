/*
 * Checks the header codec in both directions against one hand-written 58-byte header. Decoding
 * tests patch single bytes of it and look at the addresses, the type 2+ flag or the error that
 * comes out; encoding tests change fields of the matching struct and look at bytes by offset. Two
 * small helpers convert between the string that holds the golden bytes and the array the codec
 * works on.
 */
#include "ftn/packet/packet_header.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ftn/packet/packet_test_bytes.h"

namespace ftn {
namespace {

std::array<uint8_t, kPacketHeaderSize> ToArray(const std::string& bytes) {
  // The array starts zeroed and the copy is bounded by the smaller size, so a shorter string
  // leaves zeros behind it and a longer one is cut.
  std::array<uint8_t, kPacketHeaderSize> out{};
  std::memcpy(out.data(), bytes.data(), std::min(bytes.size(), out.size()));
  return out;
}

std::string ToString(const std::array<uint8_t, kPacketHeaderSize>& bytes) {
  // The length is passed because the header is full of zero bytes; a string built from the pointer
  // alone would end at the first one.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(PacketHeader, EncodesTheGoldenType2PlusHeader) {
  EXPECT_EQ(ToString(EncodePacketHeader(testing::GoldenHeader())), testing::GoldenHeaderBytes());
}

TEST(PacketHeader, DecodesTheGoldenType2PlusHeader) {
  const auto bytes = ToArray(testing::GoldenHeaderBytes());
  auto header = DecodePacketHeader(bytes);
  ASSERT_TRUE(header.ok()) << header.status().message();
  EXPECT_EQ(*header, testing::GoldenHeader());
}

TEST(PacketHeader, EncodesANodeSenderWithItsOwnNet) {
  PacketHeader h = testing::GoldenHeader();
  h.orig = {2, 467, 70, 0};
  h.dest = {2, 467, 70, 113};
  const auto bytes = EncodePacketHeader(h);
  // Words are stored low byte first: 467 is 01D3h, so D3h comes before 01h.
  EXPECT_EQ(bytes[20], 0xD3);  // origNet 467
  EXPECT_EQ(bytes[21], 0x01);
  EXPECT_EQ(bytes[38], 0x00);  // no auxiliary net
  EXPECT_EQ(bytes[39], 0x00);
  EXPECT_EQ(bytes[52], 0x71);  // destPoint 113
}

// The form of the header decides where zones and points are read.
TEST(PacketHeader, DecodesEachFormOfTheHeader) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, uint8_t>> changes;
    Address orig, dest;
    bool type2plus;
  };
  // Rows patch only the low byte of a zone or capability word where its high byte is already zero
  // in the golden header.
  const Case cases[] = {
      {"type 2+", {}, {2, 467, 70, 113}, {2, 467, 70, 0}, true},
      // The copy does not match: a plain type 2 header; 38.. mean nothing,
      // the net stays as written, the zones come from 34/36.
      {"copy does not match", {{40, 0x01}, {41, 0x00}}, {2, 0xFFFF, 70, 0}, {2, 467, 70, 0}, false},
      {"capability word 0",
       {{40, 0}, {41, 0}, {44, 0}},
       {2, 0xFFFF, 70, 0},
       {2, 467, 70, 0},
       false},
      // The older extension: the point in 50 with the real net in 20.
      {"point with its net at 20",
       {{20, 0xD3}, {21, 0x01}, {38, 0}, {39, 0}},
       {2, 467, 70, 113},
       {2, 467, 70, 0},
       true},
      // Zones only in the older place.
      {"zones at 34/36 only",
       {{46, 0}, {48, 0}, {34, 3}, {36, 4}},
       {3, 467, 70, 113},
       {4, 467, 70, 0},
       true},
      {"stone age zones",
       {{40, 0}, {41, 0}, {44, 0}, {34, 0}, {36, 0}},
       {0, 0xFFFF, 70, 0},
       {0, 467, 70, 0},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = ToArray(testing::GoldenHeaderBytes());
    for (auto [offset, value] : c.changes) bytes[offset] = value;
    auto header = DecodePacketHeader(bytes);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(header->orig, c.orig);
    EXPECT_EQ(header->dest, c.dest);
    EXPECT_EQ(header->type2plus, c.type2plus);
  }
}

TEST(PacketHeader, RefusesAnotherPacketType) {
  auto bytes = ToArray(testing::GoldenHeaderBytes());
  // Byte 19 stays 0, so the type word reads as 3.
  bytes[18] = 3;
  auto header = DecodePacketHeader(bytes);
  ASSERT_FALSE(header.ok());
  EXPECT_EQ(header.status().message(), "the packet type is 3, not 2");
}

TEST(PacketHeader, CutsAPasswordToEightBytes) {
  PacketHeader h = testing::GoldenHeader();
  h.password = "ABCDEFGHIJ";
  const auto bytes = EncodePacketHeader(h);
  EXPECT_EQ(ToString(bytes).substr(26, 8), "ABCDEFGH");
  // Byte 34 directly follows the password's bytes 26..33, so a ninth character would land here.
  EXPECT_EQ(bytes[34], 0x02);  // the zone after it is untouched
}

}  // namespace
}  // namespace ftn
