/*
 * Pins the byte layout of the message base records by decoding hand-built byte arrays, checking
 * the fields, and encoding them again. The full comparison after encoding matters as much as the
 * field checks: it shows that leftover bytes and overlong length bytes are kept. The header tests
 * share one set of golden bytes, and some of them change single bytes in their own copy before
 * decoding.
 */
#include "ftn/hudson/base_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ftn/hudson/message_header.h"

namespace hudson {
namespace {

// Places `text` at `offset` of `bytes`.
void Put(std::vector<uint8_t>& bytes, std::size_t offset, std::string_view text) {
  // Copies the characters alone; the caller sets the length byte in front of them. Nothing checks
  // the range, so offset plus text size must stay within the vector.
  std::memcpy(bytes.data() + offset, text.data(), text.size());
}

TEST(MessageBaseInfoCodec, GoldenBytes) {
  std::vector<uint8_t> bytes(kMessageBaseInfoSize, 0);
  bytes[0] = 0x02;  // LowMsg 2
  bytes[2] = 0x34;  // HighMsg 0x1234
  bytes[3] = 0x12;
  bytes[4] = 0x07;           // TotalMsgs 7
  bytes[6] = 0x05;           // board 1: 5
  // Board 100 is entry 99, so its count starts at byte 6 + 198 = 204, low byte first: 01 02 reads
  // as 0x0201.
  bytes[6 + 2 * 99] = 0x01;  // board 100: 0x0201
  bytes[6 + 2 * 99 + 1] = 0x02;
  bytes[404] = 0xFF;  // board 200: 0xFFFF
  bytes[405] = 0xFF;

  MessageBaseInfo info = DecodeMessageBaseInfo(
      std::span<const uint8_t, kMessageBaseInfoSize>(bytes.data(), kMessageBaseInfoSize));
  EXPECT_EQ(info.LowMsg, 2);
  EXPECT_EQ(info.HighMsg, 0x1234);
  EXPECT_EQ(info.TotalMsgs, 7);
  EXPECT_EQ(info.ActiveMsgs[0], 5);
  EXPECT_EQ(info.ActiveMsgs[99], 0x0201);
  EXPECT_EQ(info.ActiveMsgs[199], 0xFFFF);
  EXPECT_EQ(info.ActiveMsgs[1], 0);

  MessageBaseInfoBytes encoded = EncodeMessageBaseInfo(info);
  EXPECT_EQ(std::vector<uint8_t>(encoded.begin(), encoded.end()), bytes);
}

TEST(IndexRecordCodec, GoldenBytes) {
  // The numbers are stored low byte first: 39 30 is 0x3039 = 12345, and FF 7F is 0x7FFF = 32767,
  // the largest value a signed 16-bit field holds. C8 is board 200, the last board.
  struct Case {
    const char* name;
    std::array<uint8_t, 3> bytes;
    int16_t number;
    uint8_t board;
  } cases[] = {
      {"live", {0x39, 0x30, 0xC8}, 12345, 200},
      {"removed", {0xFF, 0xFF, 0x01}, -1, 1},
      {"highest", {0xFF, 0x7F, 0x02}, 32767, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IndexRecord record = DecodeIndexRecord(c.bytes);
    EXPECT_EQ(record.MsgNum, c.number);
    EXPECT_EQ(record.Board, c.board);
    // Encodes the values of the table and not the decoded record, so two mistakes that cancel out
    // in a round trip would still show.
    EXPECT_EQ(EncodeIndexRecord({c.number, c.board}), c.bytes);
  }
}

TEST(ToIndexRecordCodec, KeepsBytesBeyondTheLength) {
  std::vector<uint8_t> bytes(kToIndexRecordSize, 0);
  bytes[0] = 3;
  Put(bytes, 1, "All");
  bytes[4] = 0xAA;  // left over from an earlier, longer name
  bytes[35] = 0x55;
  ToIndexRecord record = DecodeToIndexRecord(
      std::span<const uint8_t, kToIndexRecordSize>(bytes.data(), kToIndexRecordSize));
  EXPECT_EQ(record.view(), "All");
  ToIndexRecordBytes encoded = EncodeToIndexRecord(record);
  // The view stops after three characters, but AA and 55 lie beyond it and must come back as well.
  EXPECT_EQ(std::vector<uint8_t>(encoded.begin(), encoded.end()), bytes);
}

TEST(TextBlockCodec, GoldenBytesAndOverlongLength) {
  std::vector<uint8_t> bytes(kTextBlockSize, 0);
  bytes[0] = 255;
  // The letters start at i = 1, so character 0 of the text is 'b', and character 254 comes from i
  // = 255: 255 % 26 = 21, which is 'v'.
  for (int i = 1; i < 256; ++i) bytes[i] = static_cast<uint8_t>('a' + i % 26);
  TextBlock block =
      DecodeTextBlock(std::span<const uint8_t, kTextBlockSize>(bytes.data(), kTextBlockSize));
  EXPECT_EQ(block.view().size(), 255u);
  EXPECT_EQ(block.view()[0], 'b');
  EXPECT_EQ(block.view()[254], static_cast<char>('a' + 255 % 26));
  TextBlockBytes encoded = EncodeTextBlock(block);
  EXPECT_EQ(std::vector<uint8_t>(encoded.begin(), encoded.end()), bytes);

  bytes[0] = 7;
  Put(bytes, 1, "Hello\r");
  // "Hello\r" fills bytes 1 to 6, and the length of 7 takes in this zero too. It is an ordinary
  // character of the text and does not end the view, hence the explicit size in the comparison
  // below.
  bytes[7] = 0;
  block = DecodeTextBlock(std::span<const uint8_t, kTextBlockSize>(bytes.data(), kTextBlockSize));
  EXPECT_EQ(block.view(), std::string_view("Hello\r\0", 7));
}

// Every field of the header at the offset the layout gives it.
std::vector<uint8_t> GoldenHeaderBytes() {
  std::vector<uint8_t> b(kMessageHeaderSize, 0);
  b[0] = 0x2A;  // MsgNum 42
  b[2] = 0x29;  // PrevReply 41
  b[4] = 0x2B;  // NextReply 43
  b[6] = 0x01;  // TimesRead 1
  b[8] = 0x10;  // StartBlock 0x0310
  b[9] = 0x03;
  b[10] = 0x02;  // NumBlocks 2
  b[12] = 0x18;  // DestNet 280
  b[13] = 0x01;
  b[14] = 0x05;  // DestNode 5
  b[16] = 0xE8;  // OrigNet 1000
  b[17] = 0x03;
  b[18] = 0x0C;  // OrigNode 12
  b[20] = 0x02;  // DestZone 2
  b[21] = 0x01;  // OrigZone 1
  b[22] = 0x09;  // Cost 9
  b[24] = 0x60;  // MsgAttr
  b[25] = 0x02;  // NetAttr
  b[26] = 0x07;  // Board 7
  // From here on come length-prefixed texts, each taking one byte more than its capacity: PostTime
  // at 27 (5), PostDate at 33 (8), WhoTo at 42 (35), WhoFrom at 78 (35) and Subject at 114 (72).
  b[27] = 5;
  Put(b, 28, "09:05");
  b[33] = 8;
  Put(b, 34, "03-07-95");
  b[42] = 3;
  Put(b, 43, "All");
  b[46] = 'x';  // garbage after the name: kept
  b[78] = 8;
  Put(b, 79, "Jane Doe");
  b[114] = 72;
  for (int i = 0; i < 72; ++i) b[115 + i] = static_cast<uint8_t>('A' + i % 26);
  return b;
}

TEST(MessageHeaderCodec, GoldenBytes) {
  std::vector<uint8_t> bytes = GoldenHeaderBytes();
  MessageHeader h = DecodeMessageHeader(
      std::span<const uint8_t, kMessageHeaderSize>(bytes.data(), kMessageHeaderSize));
  EXPECT_EQ(h.MsgNum, 42);
  EXPECT_EQ(h.PrevReply, 41);
  EXPECT_EQ(h.NextReply, 43);
  EXPECT_EQ(h.TimesRead, 1);
  EXPECT_EQ(h.StartBlock, 0x0310);
  EXPECT_EQ(h.NumBlocks, 2);
  EXPECT_EQ(h.DestNet, 280);
  EXPECT_EQ(h.DestNode, 5);
  EXPECT_EQ(h.OrigNet, 1000);
  EXPECT_EQ(h.OrigNode, 12);
  EXPECT_EQ(h.DestZone, 2);
  EXPECT_EQ(h.OrigZone, 1);
  EXPECT_EQ(h.Cost, 9);
  EXPECT_EQ(h.MsgAttr, 0x60);
  EXPECT_EQ(h.NetAttr, 0x02);
  EXPECT_EQ(h.Board, 7);
  EXPECT_EQ(h.PostTime.view(), "09:05");
  EXPECT_EQ(h.PostDate.view(), "03-07-95");
  EXPECT_EQ(h.WhoTo.view(), "All");
  EXPECT_EQ(h.WhoFrom.view(), "Jane Doe");
  EXPECT_EQ(h.Subject.view().size(), 72u);
  EXPECT_EQ(h.Subject.view().substr(0, 3), "ABC");

  MessageHeaderBytes encoded = EncodeMessageHeader(h);
  EXPECT_EQ(std::vector<uint8_t>(encoded.begin(), encoded.end()), bytes);
}

// The start-up counts read these two fields straight from the bytes.
TEST(MessageHeaderCodec, OffsetsOfMsgAttrAndBoard) {
  std::vector<uint8_t> bytes = GoldenHeaderBytes();
  MessageHeader h = DecodeMessageHeader(
      std::span<const uint8_t, kMessageHeaderSize>(bytes.data(), kMessageHeaderSize));
  // The golden values differ from the bytes next to them, so an offset that is wrong by one fails
  // here.
  EXPECT_EQ(bytes[kMsgAttrOffset], h.MsgAttr);
  EXPECT_EQ(bytes[kBoardOffset], h.Board);
}

TEST(MessageHeaderCodec, LengthAboveCapacityIsReadAsFarAsTheCapacity) {
  std::vector<uint8_t> bytes = GoldenHeaderBytes();
  // The length byte is kept as read while the view is cut to the capacity: 200 gives the 5
  // characters of PostTime, and 36 gives the 35 of WhoTo.
  bytes[27] = 200;  // PostTime of capacity 5
  bytes[42] = 36;   // WhoTo of capacity 35
  MessageHeader h = DecodeMessageHeader(
      std::span<const uint8_t, kMessageHeaderSize>(bytes.data(), kMessageHeaderSize));
  EXPECT_EQ(h.PostTime.view(), "09:05");
  EXPECT_EQ(h.WhoTo.view().size(), 35u);
  EXPECT_EQ(h.WhoFrom.view(), "Jane Doe");  // the next field is where it was
  MessageHeaderBytes encoded = EncodeMessageHeader(h);
  EXPECT_EQ(std::vector<uint8_t>(encoded.begin(), encoded.end()), bytes);  // written back as read
}

}  // namespace
}  // namespace hudson
