/*
 * Tests the writer against the golden bytes and, for oversized fields, by reading its output back
 * with the packet reader. It also covers making a header from addresses, a password and a time,
 * including the refusal of a long password.
 */
#include "ftn/packet/packet_writer.h"

#include <gtest/gtest.h>

#include "ftn/packet/packet_reader.h"
#include "ftn/packet/packet_test_bytes.h"

namespace ftn {
namespace {

TEST(PacketWriter, WritesTheGoldenPacket) {
  PacketWriter writer(testing::GoldenHeader());
  writer.Add(testing::GoldenMessage());
  EXPECT_EQ(writer.MessageCount(), 1u);
  EXPECT_EQ(writer.MessageBytes(), testing::GoldenMessageBytes());
  EXPECT_EQ(writer.Bytes(), testing::GoldenPacketBytes());
}

TEST(PacketWriter, AnEmptyPacketIsTheHeaderAndTheZeroWord) {
  PacketWriter writer(testing::GoldenHeader());
  EXPECT_EQ(writer.Bytes(), testing::GoldenHeaderBytes() + std::string(2, '\0'));
}

TEST(PacketWriter, MakesTheHeaderOfAPointsPacket) {
  // The clock's month 3 must come out as the packet's month 2.
  auto header = MakePacketHeader({2, 467, 70, 113}, {2, 467, 70, 0}, "SECRET",
                                 os::LocalTime{2025, 3, 4, 5, 6, 7, 0});
  ASSERT_TRUE(header.ok());
  PacketHeader expected = testing::GoldenHeader();
  // MakePacketHeader leaves the revision and product data at zero, while its default product code
  // already equals the golden 00FEh.
  expected.revision_major = 0;
  expected.revision_minor = 0;
  expected.product_data = {};
  EXPECT_EQ(*header, expected);
}

TEST(PacketWriter, RefusesAPasswordLongerThanEight) {
  auto header = MakePacketHeader({2, 467, 70, 113}, {2, 467, 70, 0}, "NINECHARS", {});
  ASSERT_FALSE(header.ok());
  EXPECT_EQ(header.status().message(), "the packet password has 9 characters; at most 8 fit");
}

// Names and subject longer than their fields are cut so that the NUL stays
// within the field; a NUL inside the text would end it early and is where
// the text ends.
TEST(PacketWriter, CutsFieldsToWhatTheReaderTakes) {
  PackedMessage m = testing::GoldenMessage();
  // The lengths lie on or over the limits: a From name of 36 would fill its field and leave no
  // room for the NUL, so 35 remain.
  m.to = std::string(50, 'T');
  m.from = std::string(36, 'F');
  m.subject = std::string(80, 'S');
  // The explicit length 8 keeps the NUL and "two" in the string; a plain literal would stop after
  // "one\r".
  m.text = std::string("one\r\0two", 8);
  m.date_time = "04 Mar 25  05:06:07 and more";
  PacketWriter writer(testing::GoldenHeader());
  writer.Add(m);
  const PacketContents contents = ReadPacket(writer.Bytes());
  ASSERT_TRUE(contents.whole()) << contents.Description();
  ASSERT_EQ(contents.messages.size(), 1u);
  EXPECT_EQ(contents.messages[0].to, std::string(35, 'T'));
  EXPECT_EQ(contents.messages[0].from, std::string(35, 'F'));
  EXPECT_EQ(contents.messages[0].subject, std::string(71, 'S'));
  EXPECT_EQ(contents.messages[0].text, "one\r");
  EXPECT_EQ(contents.messages[0].date_time, "04 Mar 25  05:06:07");
}

}  // namespace
}  // namespace ftn
