/*
 * Tests the header codec, the attribute names and the date text. The codec tests place raw bytes
 * at fixed offsets with small helpers instead of calling the encoder, so a layout mistake made
 * alike in encoding and decoding would still show. The golden header serves both ways: it is
 * decoded, and the result is encoded and compared with it.
 */
#include "ftn/msg/msg_file_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace netmail {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies just the characters, with no NUL and no bounds check; the zero-filled buffer supplies the
// end of a short text.
void Put(Bytes& bytes, std::size_t offset, std::string_view text) {
  std::memcpy(bytes.data() + offset, text.data(), text.size());
}

// Words are stored low byte first: 0x0102 becomes 02 01.
void PutWord(Bytes& bytes, std::size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

MsgFileHeader Decode(const Bytes& bytes) {
  // The span takes its size from the constant, not from the vector, so the vector must hold at
  // least 190 bytes.
  return DecodeMsgFileHeader(
      std::span<const uint8_t, kMsgFileHeaderSize>(bytes.data(), kMsgFileHeaderSize));
}

const std::string kSubject72 =
    "A subject of exactly seventy-two characters fills the field to its end!!";

// The header as the layout table places it, written byte by byte.
Bytes GoldenHeader() {
  Bytes bytes(kMsgFileHeaderSize, 0);
  Put(bytes, 0, "Test User");
  Put(bytes, 36, "Joe Point");
  Put(bytes, 72, kSubject72);
  Put(bytes, 144, "05 Mar 94  09:07:03");
  PutWord(bytes, 164, 0x0000);  // TimesRead
  // The node and net words differ from one another and in their two bytes, so swapped fields or
  // swapped bytes change the decoded values.
  PutWord(bytes, 166, 0x0102);  // DestNode
  PutWord(bytes, 168, 0x0304);  // OrigNode
  PutWord(bytes, 170, 0x0000);  // Cost
  PutWord(bytes, 172, 0x0506);  // OrigNet
  PutWord(bytes, 174, 0x0708);  // DestNet
  PutWord(bytes, 184, 0x0009);  // ReplyTo
  // 0x0193 is 0x0100 + 0x0080 + 0x0010 + 0x0002 + 0x0001, the five flags expected after decoding.
  PutWord(bytes, 186, 0x0193);  // Attribute
  PutWord(bytes, 188, 0xFFFE);  // NextReply
  return bytes;
}

TEST(MsgFileHeaderCodec, GoldenBytes) {
  const Bytes bytes = GoldenHeader();
  ASSERT_EQ(kSubject72.size(), 72u);
  MsgFileHeader h = Decode(bytes);
  EXPECT_EQ(h.FromUserName, "Test User");
  EXPECT_EQ(h.ToUserName, "Joe Point");
  EXPECT_EQ(h.Subject, kSubject72);  // no NUL: the field ends where DateTime starts
  EXPECT_EQ(h.DateTime, "05 Mar 94  09:07:03");
  EXPECT_EQ(h.DestNode, 0x0102);
  EXPECT_EQ(h.OrigNode, 0x0304);
  EXPECT_EQ(h.OrigNet, 0x0506);
  EXPECT_EQ(h.DestNet, 0x0708);
  EXPECT_EQ(h.ReplyTo, 9);
  EXPECT_EQ(h.Attribute, kMsgPrivate | kMsgCrash | kMsgFileAttached | kMsgKillSent | kMsgLocal);
  EXPECT_EQ(h.NextReply, 0xFFFE);

  // Written again, the subject keeps 71 characters and its NUL.
  Bytes written = bytes;
  // Byte 143 is the last of the subject field: it held the 72nd character and becomes the NUL when
  // encoding cuts the text to 71.
  written[72 + 71] = 0;
  const MsgFileHeaderBytes encoded = EncodeMsgFileHeader(h);
  EXPECT_EQ(Bytes(encoded.begin(), encoded.end()), written);
}

TEST(MsgFileHeaderCodec, ForeignBytesAfterTheNulAreNotPartOfTheText) {
  Bytes bytes = GoldenHeader();
  // The explicit length of 18 (5 + 1 + 12) carries the bytes behind the NUL; without it the string
  // would end after "Sysop".
  Put(bytes, 0, std::string("Sysop\0garbage-left", 18));
  Put(bytes, 36, std::string(36, 'X'));  // a full field without any NUL
  PutWord(bytes, 176, 2);                // the zone and point words
  PutWord(bytes, 178, 1);
  PutWord(bytes, 180, 0x71);
  PutWord(bytes, 182, 5);
  MsgFileHeader h = Decode(bytes);
  EXPECT_EQ(h.FromUserName, "Sysop");
  EXPECT_EQ(h.ToUserName, std::string(36, 'X'));
  EXPECT_EQ(h.DestZone, 2);
  EXPECT_EQ(h.OrigZone, 1);
  EXPECT_EQ(h.DestPoint, 0x71);
  EXPECT_EQ(h.OrigPoint, 5);
}

TEST(MsgFileHeaderCodec, EncodingCutsTextsAndZeroesTheRest) {
  MsgFileHeader h;
  h.FromUserName = std::string(40, 'a');
  h.Subject = std::string(80, 's');
  h.DateTime = "05 Mar 94  09:07:03 and more";
  const MsgFileHeaderBytes bytes = EncodeMsgFileHeader(h);
  // The NUL is added as a character, because a string literal appended here would end before it.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 36), std::string(35, 'a') + '\0');
  EXPECT_EQ(std::string(bytes.begin() + 72, bytes.begin() + 144), std::string(71, 's') + '\0');
  EXPECT_EQ(std::string(bytes.begin() + 144, bytes.begin() + 164),
            std::string("05 Mar 94  09:07:03") + '\0');
  for (std::size_t i = 36; i < 72; ++i) EXPECT_EQ(bytes[i], 0) << i;
  // No number was set, so the 13 words from offset 164 on must be zero.
  for (std::size_t i = 164; i < kMsgFileHeaderSize; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(AttributeNames, InBitOrder) {
  struct Case {
    uint16_t attribute;
    const char* names;
  } cases[] = {
      {0x0000, ""},
      {0x0103, " Private Crash Local"},
      {0x0193, " Private Crash FileAttached KillSent Local"},
      {0x0400, " -unknownflag-"},
      {0xF868,
       " Sent InTransit Orphan FileReq ReturnReceiptReq IsReturnReceipt AuditReq "
       "FileUpdateReq"},
      {0x0204, " Received Hold"},
  };
  // 0xF868 is 0xF800 for bits 11 to 15 plus 0x68 for bits 3, 5 and 6, so its names begin with
  // Sent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    EXPECT_EQ(AttributeNames(c.attribute), c.names);
  }
}

TEST(FormatMsgDateTime, TwoBlanksBeforeTheHour) {
  EXPECT_EQ(FormatMsgDateTime({1994, 3, 5, 9, 7, 3}), "05 Mar 94  09:07:03");
  EXPECT_EQ(FormatMsgDateTime({2026, 12, 22, 23, 59, 58}), "22 Dec 26  23:59:58");
  // 2000 % 100 is 0, so this case depends on zero padding to show the year as 00.
  EXPECT_EQ(FormatMsgDateTime({2000, 1, 31, 0, 0, 0}), "31 Jan 00  00:00:00");
}

}  // namespace
}  // namespace netmail
