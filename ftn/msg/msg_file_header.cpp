/*
 * Converts between the 190 header bytes and a struct of strings and words, and turns an attribute
 * word or a local time into text. Decoding and encoding walk the fields front to back without
 * offsets, so both must keep the same order and widths.
 */
#include "ftn/msg/msg_file_header.h"

#include <cstdio>

#include "platform/base/byte_io.h"

namespace netmail {
namespace {

// Indexed by bit number: entry 8 belongs to 0x0100, so removing an entry would shift later names
// onto the wrong bits.
constexpr const char* kAttributeNames[16] = {
    " Private",
    " Crash",
    " Received",
    " Sent",
    " FileAttached",
    " InTransit",
    " Orphan",
    " KillSent",
    " Local",
    " Hold",
    " -unknownflag-",
    " FileReq",
    " ReturnReceiptReq",
    " IsReturnReceipt",
    " AuditReq",
    " FileUpdateReq",
};

// The characters of a NUL-terminated field, up to its first NUL or its end.
std::string ReadField(base::ByteReader& reader, std::size_t size) {
  // The whole field is taken even when its text is short, so that the reader then stands at the
  // next field.
  std::string raw = reader.Raw(size);
  const std::size_t nul = raw.find('\0');
  if (nul != std::string::npos) raw.resize(nul);
  return raw;
}

// The text cut to `max_length`, then NUL bytes to the end of the field.
void WriteField(base::ByteWriter& writer, std::string_view text, std::size_t size,
                std::size_t max_length) {
  // A text with a NUL of its own would end there when read back.
  text = text.substr(0, std::min(text.find('\0'), max_length));
  writer.Raw(text);
  // Each caller's maximum is one below its field size, so at least one NUL follows: a 40-character
  // name is cut to 35 and gets one.
  writer.Zeros(size - text.size());
}

}  // namespace

MsgFileHeader DecodeMsgFileHeader(std::span<const uint8_t, kMsgFileHeaderSize> bytes) {
  base::ByteReader reader(bytes);
  MsgFileHeader h;
  h.FromUserName = ReadField(reader, kNameFieldSize);
  h.ToUserName = ReadField(reader, kNameFieldSize);
  h.Subject = ReadField(reader, kSubjectFieldSize);
  h.DateTime = ReadField(reader, kDateTimeFieldSize);
  // The texts took 36 + 36 + 72 + 20 = 164 bytes; the 13 words from here fill the remaining 26.
  h.TimesRead = reader.U16();
  h.DestNode = reader.U16();
  h.OrigNode = reader.U16();
  h.Cost = reader.U16();
  h.OrigNet = reader.U16();
  h.DestNet = reader.U16();
  h.DestZone = reader.U16();
  h.OrigZone = reader.U16();
  h.DestPoint = reader.U16();
  h.OrigPoint = reader.U16();
  h.ReplyTo = reader.U16();
  h.Attribute = reader.U16();
  h.NextReply = reader.U16();
  return h;
}

MsgFileHeaderBytes EncodeMsgFileHeader(const MsgFileHeader& h) {
  MsgFileHeaderBytes bytes{};
  base::ByteWriter writer(bytes);
  WriteField(writer, h.FromUserName, kNameFieldSize, kMaxNameLength);
  WriteField(writer, h.ToUserName, kNameFieldSize, kMaxNameLength);
  WriteField(writer, h.Subject, kSubjectFieldSize, kMaxSubjectLength);
  WriteField(writer, h.DateTime, kDateTimeFieldSize, kMaxDateTimeLength);
  writer.U16(h.TimesRead);
  writer.U16(h.DestNode);
  writer.U16(h.OrigNode);
  writer.U16(h.Cost);
  writer.U16(h.OrigNet);
  writer.U16(h.DestNet);
  writer.U16(h.DestZone);
  writer.U16(h.OrigZone);
  writer.U16(h.DestPoint);
  writer.U16(h.OrigPoint);
  writer.U16(h.ReplyTo);
  writer.U16(h.Attribute);
  writer.U16(h.NextReply);
  return bytes;
}

std::string AttributeNames(uint16_t attribute) {
  std::string names;
  for (int bit = 0; bit < 16; ++bit) {
    if (attribute & (1u << bit)) names += kAttributeNames[bit];
  }
  return names;
}

std::string FormatMsgDateTime(const os::LocalTime& when) {
  // A month out of range becomes January, which keeps the table index within 0 to 11.
  const int month = when.month >= 1 && when.month <= 12 ? when.month : 1;
  char text[32];
  // The remainders hold each number to two digits, so 1994 gives 94 and the text has the 19
  // characters that kMaxDateTimeLength allows.
  std::snprintf(text, sizeof text, "%02d %s %02d  %02d:%02d:%02d", when.day % 100,
                kMonthNames[month - 1].data(), when.year % 100, when.hour % 100, when.minute % 100,
                when.second % 100);
  return text;
}

}  // namespace netmail
