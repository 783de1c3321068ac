/*
 * Runs the packet reader over a whole golden packet, over damaged variants of it and over packets
 * from disk. The damaged ones are cut or spliced from the golden header and message, and the tests
 * compare the exact problem text together with what was still read. Offsets in the expected texts
 * follow from the 58-byte header and the 61-byte golden message, so changing the golden bytes
 * moves them.
 */
#include "ftn/packet/packet_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ftn/packet/control_lines.h"
#include "ftn/packet/packed_date.h"
#include "ftn/packet/packet_test_bytes.h"

namespace ftn {
namespace {

using testing::GoldenHeaderBytes;
using testing::GoldenMessageBytes;
using testing::GoldenPacketBytes;

TEST(PacketReader, ReadsTheGoldenPacket) {
  const PacketContents contents = ReadPacket(GoldenPacketBytes());
  EXPECT_TRUE(contents.whole()) << contents.Description();
  ASSERT_TRUE(contents.header.has_value());
  EXPECT_EQ(*contents.header, testing::GoldenHeader());
  ASSERT_EQ(contents.messages.size(), 1u);
  EXPECT_EQ(contents.messages[0], testing::GoldenMessage());
  // The closing zero word is the last two bytes: 58 + 61 = 119 in a packet of 121.
  EXPECT_EQ(contents.end_offset, GoldenPacketBytes().size() - 2);
}

// A plain type 2 packet (no capability word): zones from 34/36, the point
// fields ignored.
TEST(PacketReader, ReadsAType2Packet) {
  std::string bytes = GoldenPacketBytes();
  // Clears everything from the auxiliary net to the product data, which takes away both capability
  // words and the zones and points at 46..53.
  for (std::size_t at = 38; at < 58; ++at) bytes[at] = '\0';
  // The golden header has FFFFh here for a point sender; a plain type 2 header is read as written,
  // so the real net 467 is put in its place.
  bytes[20] = '\xD3';
  bytes[21] = '\x01';
  const PacketContents contents = ReadPacket(bytes);
  EXPECT_TRUE(contents.whole()) << contents.Description();
  ASSERT_TRUE(contents.header.has_value());
  EXPECT_FALSE(contents.header->type2plus);
  EXPECT_EQ(contents.header->orig, (Address{2, 467, 70, 0}));
  EXPECT_EQ(contents.header->dest, (Address{2, 467, 70, 0}));
  ASSERT_EQ(contents.messages.size(), 1u);
  EXPECT_EQ(contents.messages[0], testing::GoldenMessage());
}

TEST(PacketReader, ReturnsWhatItCanOfADamagedPacket) {
  const std::string header = GoldenHeaderBytes();
  const std::string message = GoldenMessageBytes();
  const std::string zero(2, '\0');
  // 58 + 61 = 119 with the golden message.
  const std::size_t one = 58 + message.size();  // where a second message starts
  std::string type1 = GoldenPacketBytes();
  type1[18] = '\x01';
  // Keeps the 34 fixed bytes and replaces "Bob" and its NUL, bytes 34..37, with 40 letters and a
  // NUL. The NUL is there, but beyond the 36 bytes the field may take.
  std::string long_to = message.substr(0, 34) + std::string(40, 'A') + '\0' + message.substr(38);
  struct Case {
    const char* name;
    std::string bytes;
    bool header;
    std::size_t messages;
    std::string problems;
  };
  // Where the numbers come from: "XY" read low byte first is 5958h; 58 + 20 bytes of a message end
  // at 78; dropping the last NUL ends the packet at 118. The second message starts at 119, and its
  // 40 bytes hold the 34 fixed ones, "Bob" with its NUL and "Al" without one, so the From name is
  // what fails, at 159. A lone zero byte ends the packet at 120, which is still half a word short.
  const Case cases[] = {
      {"empty file", "", false, 0, "the packet is empty (0 bytes)"},
      {"shorter than the header", header.substr(0, 30), false, 0,
       "the packet is 30 bytes long, shorter than its 58-byte header"},
      {"another packet type", type1, false, 0, "the packet type is 1, not 2"},
      {"header only", header, true, 0, "the packet ends at byte 58 without its closing zero word"},
      {"garbage after the header", header + "XYZW and more", true, 0,
       "garbage at byte 58 where message 1 should start (type word 5958h, not 0002h)"},
      {"cut in the fixed fields", header + message.substr(0, 20), true, 0,
       "message 1 at byte 58 is cut off in its fixed fields (the packet ends at byte 78)"},
      {"To name without its NUL", header + long_to + zero, true, 0,
       "message 1 at byte 58: its To name has no NUL within 36 bytes"},
      {"text without its NUL", header + message.substr(0, message.size() - 1), true, 0,
       "message 1 at byte 58: its text has no closing NUL before the packet ends at byte " +
           std::to_string(58 + message.size() - 1)},
      {"second message cut", header + message + message.substr(0, 40), true, 1,
       "message 2 at byte " + std::to_string(one) +
           ": its From name has no closing NUL before the packet ends at byte " +
           std::to_string(one + 40)},
      {"no closing zero word", header + message, true, 1,
       "the packet ends at byte " + std::to_string(one) + " without its closing zero word"},
      {"one byte of a zero word", header + message + '\0', true, 1,
       "the packet ends at byte " + std::to_string(one + 1) + " without its closing zero word"},
      {"garbage after the zero word", header + message + zero + "JUNK", true, 1,
       "4 bytes of garbage after the closing zero word at byte " + std::to_string(one)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PacketContents contents = ReadPacket(c.bytes);
    EXPECT_EQ(contents.header.has_value(), c.header);
    ASSERT_EQ(contents.messages.size(), c.messages);
    // Messages before the damage must come through unchanged, not just be counted.
    for (const PackedMessage& m : contents.messages) EXPECT_EQ(m, testing::GoldenMessage());
    // Comparing the joined text also proves that there is exactly one fault: a second would add ";
    // " and more words.
    EXPECT_EQ(contents.Description(), c.problems);
    EXPECT_FALSE(contents.whole());
  }
}

TEST(PacketReader, ReadsADateWithoutItsNulAsNineteenCharacters) {
  std::string bytes = GoldenPacketBytes();
  // The date starts 14 bytes into the message, at byte 72. The new text is exactly 20 characters,
  // so it overwrites the NUL without moving the fields after it.
  bytes.replace(58 + 14, 20, "04 Mar 25  MAY05:06:");
  const PacketContents contents = ReadPacket(bytes);
  EXPECT_TRUE(contents.whole()) << contents.Description();
  ASSERT_EQ(contents.messages.size(), 1u);
  // The 20th character, the last colon, is dropped.
  EXPECT_EQ(contents.messages[0].date_time, "04 Mar 25  MAY05:06");
  // Shows that the To name is still looked for after the full 20 date bytes, not after the
  // shortened text.
  EXPECT_EQ(contents.messages[0].to, "Bob");
}

TEST(PacketReader, ReadingAMissingFileIsAnError) {
  auto contents = ReadPacketFile("/nonexistent-folder/x.pkt");
  ASSERT_FALSE(contents.ok());
  EXPECT_EQ(contents.status().message(),
            "cannot open /nonexistent-folder/x.pkt: No such file or directory");
}

// Real packets of other programs, read in place where the shared test data
// is: each whole, with an AREA line and a date we understand.
TEST(PacketReader, ReadsRealPacketsWhole) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(ZOLT_SHARED_TESTDATA) / "msg" / "pkt";
  // The shared data is optional: without it the test is skipped rather than failed.
  if (!fs::is_directory(root)) GTEST_SKIP() << root << " is not there";
  struct Expected {
    const char* folder;
    std::size_t messages;
    Address orig, dest;
  };
  // The message counts are totals for a folder, while the addresses must hold for each packet in
  // it.
  const Expected expected[] = {
      {"fido4java-2011", 53, {2, 467, 70, 0}, {2, 467, 70, 113}},
      {"wwiv-mystic-2021", 4, {21, 1, 2, 0}, {21, 1, 1, 0}},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.folder);
    const fs::path folder = root / e.folder;
    // A folder that is absent is passed over without a failure, and its message count is not
    // checked.
    if (!fs::is_directory(folder)) continue;
    std::size_t messages = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().filename().string());
      auto contents = ReadPacketFile(entry.path().string());
      // Stops the test on a file that can't be read, since `contents` has no value to look at
      // then.
      ASSERT_TRUE(contents.ok()) << contents.status().message();
      EXPECT_TRUE(contents->whole()) << contents->Description();
      ASSERT_TRUE(contents->header.has_value());
      EXPECT_EQ(contents->header->orig, e.orig);
      EXPECT_EQ(contents->header->dest, e.dest);
      for (const PackedMessage& m : contents->messages) {
        EXPECT_TRUE(AreaTag(m.text).has_value()) << m.subject;
        EXPECT_TRUE(ParsePackedDate(m.date_time).has_value()) << m.date_time;
      }
      messages += contents->messages.size();
    }
    EXPECT_EQ(messages, e.messages);
  }
}

}  // namespace
}  // namespace ftn
