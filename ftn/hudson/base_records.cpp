/*
 * Converts the fixed-size records of the message base files between raw bytes and structs, one
 * field after another in file order. Each decoder and its encoder must name the same fields in the
 * same order and width, or a record would not survive being read and written back. No value is
 * checked here: an odd number or length byte passes through unchanged.
 */
#include "ftn/hudson/base_records.h"

namespace hudson {

MessageBaseInfo DecodeMessageBaseInfo(std::span<const uint8_t, kMessageBaseInfoSize> bytes) {
  base::ByteReader reader(bytes);
  MessageBaseInfo info;
  info.LowMsg = reader.U16();
  info.HighMsg = reader.U16();
  info.TotalMsgs = reader.U16();
  // The three counters take bytes 0 to 5, so board b's count starts at 6 + 2 * (b - 1); board 200
  // ends at byte 405, the last one.
  for (uint16_t& active : info.ActiveMsgs) active = reader.U16();
  return info;
}

MessageBaseInfoBytes EncodeMessageBaseInfo(const MessageBaseInfo& info) {
  MessageBaseInfoBytes bytes{};
  base::ByteWriter writer(bytes);
  writer.U16(info.LowMsg);
  writer.U16(info.HighMsg);
  writer.U16(info.TotalMsgs);
  for (uint16_t active : info.ActiveMsgs) writer.U16(active);
  return bytes;
}

IndexRecord DecodeIndexRecord(std::span<const uint8_t, kIndexRecordSize> bytes) {
  base::ByteReader reader(bytes);
  IndexRecord record;
  // Read as signed, so that the bytes FF FF compare equal to kRemovedNumber.
  record.MsgNum = reader.I16();
  record.Board = reader.U8();
  return record;
}

IndexRecordBytes EncodeIndexRecord(const IndexRecord& record) {
  IndexRecordBytes bytes{};
  base::ByteWriter writer(bytes);
  writer.I16(record.MsgNum);
  writer.U8(record.Board);
  return bytes;
}

ToIndexRecord DecodeToIndexRecord(std::span<const uint8_t, kToIndexRecordSize> bytes) {
  base::ByteReader reader(bytes);
  return ReadStoredText<35>(reader);
}

ToIndexRecordBytes EncodeToIndexRecord(const ToIndexRecord& record) {
  ToIndexRecordBytes bytes{};
  base::ByteWriter writer(bytes);
  WriteStoredText(writer, record);
  return bytes;
}

TextBlock DecodeTextBlock(std::span<const uint8_t, kTextBlockSize> bytes) {
  base::ByteReader reader(bytes);
  return ReadStoredText<255>(reader);
}

TextBlockBytes EncodeTextBlock(const TextBlock& block) {
  TextBlockBytes bytes{};
  base::ByteWriter writer(bytes);
  WriteStoredText(writer, block);
  return bytes;
}

}  // namespace hudson
