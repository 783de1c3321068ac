/*
 * Converts the fixed-size packet header between its bytes and PacketHeader. Decoding jumps to each
 * field by its offset, reads everything, and only then decides whether the type 2+ fields count.
 * Encoding writes the fields strictly in sequence and always marks the header as type 2+. A sender
 * with a point has its net moved to another field on writing, and decoding moves it back.
 */
#include "ftn/packet/packet_header.h"

#include "platform/base/byte_io.h"

namespace ftn {
namespace {

// Exchanges the two bytes of a word: 0x0001 becomes 0x0100.
uint16_t Swapped(uint16_t word) { return static_cast<uint16_t>((word >> 8) | (word << 8)); }

}  // namespace

base::Result<PacketHeader> DecodePacketHeader(std::span<const uint8_t, kPacketHeaderSize> bytes) {
  namespace at = packet_offset;
  base::ByteReader reader(bytes);
  PacketHeader h;
  auto word = [&](std::size_t offset) {
    reader.Seek(offset);
    return reader.U16();
  };
  const uint16_t type = word(at::kPacketType);
  // Checked before any other field is read, as the offsets below hold for this type only.
  if (type != kPacketType2) {
    return base::Status::Error(1, "the packet type is " + std::to_string(type) + ", not 2");
  }
  h.orig.node = word(at::kOrigNode);
  h.dest.node = word(at::kDestNode);
  // The six date and time words lie side by side, so one seek serves them all and the order of
  // these reads matters.
  reader.Seek(at::kYear);
  h.year = reader.U16();
  h.month = reader.U16();
  h.day = reader.U16();
  h.hour = reader.U16();
  h.minute = reader.U16();
  h.second = reader.U16();
  h.baud = word(at::kBaud);
  h.orig.net = word(at::kOrigNet);
  h.dest.net = word(at::kDestNet);
  reader.Seek(at::kProductCodeLow);
  const uint8_t product_low = reader.U8();
  h.revision_major = reader.U8();
  reader.Seek(at::kPassword);
  const std::string password = reader.Raw(kPacketPasswordSize);
  // A password that fills its field has no NUL; find then gives npos and the whole field is kept.
  h.password = password.substr(0, password.find('\0'));
  const uint16_t qmail_orig_zone = word(at::kQmailOrigZone);
  const uint16_t qmail_dest_zone = word(at::kQmailDestZone);
  const uint16_t aux_net = word(at::kAuxNet);
  const uint16_t capability_copy = word(at::kCapabilityCopy);
  reader.Seek(at::kProductCodeHigh);
  const uint8_t product_high = reader.U8();
  h.revision_minor = reader.U8();
  const uint16_t capability = word(at::kCapability);
  const uint16_t orig_zone = word(at::kOrigZone);
  const uint16_t dest_zone = word(at::kDestZone);
  const uint16_t orig_point = word(at::kOrigPoint);
  const uint16_t dest_point = word(at::kDestPoint);
  reader.Seek(at::kProductData);
  reader.Bytes(h.product_data);

  // The capability word is stored twice, once with its bytes swapped, and both must agree before
  // the later fields are believed. Two zero words agree as well, so the flag bit is tested too.
  h.type2plus = capability == Swapped(capability_copy) && (capability & kCapabilityType2Plus) != 0;
  if (h.type2plus) {
    h.capability = capability;
    h.product_code = static_cast<uint16_t>(product_high << 8 | product_low);
    // The zones also have two places; the older one is used only when the newer is 0.
    h.orig.zone = orig_zone != 0 ? orig_zone : qmail_orig_zone;
    h.dest.zone = dest_zone != 0 ? dest_zone : qmail_dest_zone;
    h.orig.point = orig_point;
    h.dest.point = dest_point;
    // Undoes what EncodePacketHeader does for a point: 2:5020/830.7 travels with kPointNet as its
    // net and 5020 in the extra net word.
    if (orig_point != 0 && h.orig.net == kPointNet) h.orig.net = aux_net;
  } else {
    // A plain type 2 header: only the optional zone fields of the older
    // extensions; the bytes from 38 on mean nothing.
    h.product_code = product_low;
    // These two were read before the kind of header was known, so they are set back here. Points
    // and the capability keep their defaults, as they are assigned only in the other branch.
    h.revision_minor = 0;
    h.product_data = {};
    h.orig.zone = qmail_orig_zone;
    h.dest.zone = qmail_dest_zone;
  }
  return h;
}

std::array<uint8_t, kPacketHeaderSize> EncodePacketHeader(const PacketHeader& h) {
  namespace at = packet_offset;
  std::array<uint8_t, kPacketHeaderSize> bytes{};
  base::ByteWriter writer(bytes);
  const bool point_sender = h.orig.point != 0;
  // There are no seeks from here on: each write starts where the last one ended, so adding,
  // dropping or reordering one shifts every field after it.
  writer.U16(h.orig.node);
  writer.U16(h.dest.node);
  for (uint16_t v : {h.year, h.month, h.day, h.hour, h.minute, h.second, h.baud}) writer.U16(v);
  writer.U16(kPacketType2);
  writer.U16(point_sender ? kPointNet : h.orig.net);
  writer.U16(h.dest.net);
  writer.U8(static_cast<uint8_t>(h.product_code & 0xFF));
  writer.U8(h.revision_major);
  // A longer password is cut, a shorter one filled up with zeros, so that the zone words after it
  // keep their place.
  const std::string password = h.password.substr(0, kPacketPasswordSize);
  writer.Raw(password);
  writer.Zeros(kPacketPasswordSize - password.size());
  writer.U16(h.orig.zone);
  writer.U16(h.dest.zone);
  writer.U16(point_sender ? h.orig.net : 0);
  // The flag is set whatever `h.capability` holds, and the swapped copy is made from the same
  // value; DecodePacketHeader needs both to accept the zones and points.
  const uint16_t capability = h.capability | kCapabilityType2Plus;
  writer.U16(Swapped(capability));
  // The high byte of the product code, whose low byte was written earlier: 0x1234 is stored as
  // 0x34 there and 0x12 here.
  writer.U8(static_cast<uint8_t>(h.product_code >> 8));
  writer.U8(h.revision_minor);
  writer.U16(capability);
  // Written a second time, so that readers of either pair of zone fields find them.
  writer.U16(h.orig.zone);
  writer.U16(h.dest.zone);
  writer.U16(h.orig.point);
  writer.U16(h.dest.point);
  for (uint8_t b : h.product_data) writer.U8(b);
  return bytes;
}

}  // namespace ftn
