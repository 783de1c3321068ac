/*
 * Converts a message header between its 187-byte disk form and MessageHeader. Both directions
 * visit the fields in the same order, and that order alone sets each field's offset, so a field
 * moved in one function must move in the other.
 */
#include "ftn/hudson/message_header.h"

#include "ftn/hudson/base_records.h"
#include "platform/base/byte_io.h"

namespace hudson {

MessageHeader DecodeMessageHeader(std::span<const uint8_t, kMessageHeaderSize> bytes) {
  base::ByteReader reader(bytes);
  MessageHeader h;
  h.MsgNum = reader.U16();
  h.PrevReply = reader.U16();
  h.NextReply = reader.U16();
  h.TimesRead = reader.U16();
  h.StartBlock = reader.U16();
  h.NumBlocks = reader.U16();
  h.DestNet = reader.U16();
  h.DestNode = reader.U16();
  h.OrigNet = reader.U16();
  h.OrigNode = reader.U16();
  // The ten 16-bit fields end at byte 19, so MsgAttr lands at 24 and Board at 26, matching
  // kMsgAttrOffset and kBoardOffset.
  h.DestZone = reader.U8();
  h.OrigZone = reader.U8();
  h.Cost = reader.U16();
  h.MsgAttr = reader.U8();
  h.NetAttr = reader.U8();
  h.Board = reader.U8();
  h.PostTime = ReadStoredText<5>(reader);
  h.PostDate = ReadStoredText<8>(reader);
  h.WhoTo = ReadStoredText<35>(reader);
  h.WhoFrom = ReadStoredText<35>(reader);
  h.Subject = ReadStoredText<72>(reader);
  return h;
}

MessageHeaderBytes EncodeMessageHeader(const MessageHeader& h) {
  MessageHeaderBytes bytes{};
  base::ByteWriter writer(bytes);
  writer.U16(h.MsgNum);
  writer.U16(h.PrevReply);
  writer.U16(h.NextReply);
  writer.U16(h.TimesRead);
  writer.U16(h.StartBlock);
  writer.U16(h.NumBlocks);
  writer.U16(h.DestNet);
  writer.U16(h.DestNode);
  writer.U16(h.OrigNet);
  writer.U16(h.OrigNode);
  writer.U8(h.DestZone);
  writer.U8(h.OrigZone);
  writer.U16(h.Cost);
  writer.U8(h.MsgAttr);
  writer.U8(h.NetAttr);
  writer.U8(h.Board);
  // With their length bytes the texts take 6 + 9 + 36 + 36 + 73 = 160 bytes after the first 27.
  WriteStoredText(writer, h.PostTime);
  WriteStoredText(writer, h.PostDate);
  WriteStoredText(writer, h.WhoTo);
  WriteStoredText(writer, h.WhoFrom);
  WriteStoredText(writer, h.Subject);
  return bytes;
}

}  // namespace hudson
