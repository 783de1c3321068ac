#pragma once

// A reader and a writer of FTS-0001 (type 2+) mail packets, for the tests
// that let a real tosser pack the netmail the reader wrote, or toss mail of
// our making into the reader's folder: the 58-byte packet header, then
// packed messages (type 2, six words, a fixed 20-byte date, three
// NUL-terminated names and the NUL-terminated text) up to a zero type word.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reader::testing {

struct PacketAddress {
  uint16_t zone = 0, net = 0, node = 0, point = 0;
  friend bool operator==(const PacketAddress&, const PacketAddress&) = default;
};

struct PackedMessage {
  uint16_t orig_node = 0, dest_node = 0, orig_net = 0, dest_net = 0, attribute = 0;
  std::string date_time, to, from, subject, text;
};

struct Packet {
  PacketAddress orig, dest;
  std::vector<PackedMessage> messages;
};

// Nothing when the bytes are not a packet of that form.
inline std::optional<Packet> ReadType2Packet(std::string_view bytes) {
  constexpr std::size_t kHeaderSize = 58;
  std::size_t at = 0;
  bool ok = true;
  auto word = [&](std::size_t offset) -> uint16_t {
    if (offset + 2 > bytes.size()) return ok = false, 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                                 (static_cast<uint8_t>(bytes[offset + 1]) << 8));
  };
  // The date has a fixed size: its text ends at the first NUL in it.
  auto fixed = [&](std::size_t size) {
    if (at + size > bytes.size()) return ok = false, std::string();
    const std::string_view field = bytes.substr(at, size);
    at += size;
    return std::string(field.substr(0, field.find('\0')));
  };
  auto text = [&](std::size_t limit) {
    const std::size_t end = bytes.find('\0', at);
    if (end == std::string_view::npos || end - at >= limit) return ok = false, std::string();
    std::string s(bytes.substr(at, end - at));
    at = end + 1;
    return s;
  };
  if (bytes.size() < kHeaderSize || word(18) != 2) return std::nullopt;
  Packet p;
  p.orig = {word(46), word(20), word(0), word(50)};
  p.dest = {word(48), word(22), word(2), word(52)};
  at = kHeaderSize;
  while (ok && word(at) == 2) {
    PackedMessage m;
    m.orig_node = word(at + 2);
    m.dest_node = word(at + 4);
    m.orig_net = word(at + 6);
    m.dest_net = word(at + 8);
    m.attribute = word(at + 10);
    at += 14;
    m.date_time = fixed(20);
    m.to = text(36);
    m.from = text(36);
    m.subject = text(72);
    m.text = text(SIZE_MAX);
    if (ok) p.messages.push_back(std::move(m));
  }
  if (!ok || word(at) != 0) return std::nullopt;
  return p;
}

// Writes a packet from `orig` to `dest`: the type 2+ header (with the
// capability word and its byte-swapped copy), the messages, the zero word.
class PacketWriter {
 public:
  PacketWriter(PacketAddress orig, PacketAddress dest) {
    Word(orig.node);
    Word(dest.node);
    for (uint16_t v : {1994, 11, 11, 6, 30, 0}) Word(v);  // 11 Dec 1994 06:30:00, months from 0
    Word(0);                                              // baud
    Word(2);                                              // packet type
    Word(orig.point != 0 ? 0xFFFF : orig.net);
    Word(dest.net);
    Byte(0xFE);    // product code, low byte: none assigned
    Byte(1);       // major revision
    Fixed("", 8);  // password
    Word(orig.zone);
    Word(dest.zone);
    Word(orig.point != 0 ? orig.net : 0);  // the net of a point sender
    Word(0x0100);                          // capability word, byte-swapped copy
    Byte(0);                               // product code, high byte
    Byte(0);                               // minor revision
    Word(0x0001);                          // capability word: type 2+
    Word(orig.zone);
    Word(dest.zone);
    Word(orig.point);
    Word(dest.point);
    Fixed("", 4);  // product data
  }

  void Add(const PackedMessage& m) {
    Word(2);
    Word(m.orig_node);
    Word(m.dest_node);
    Word(m.orig_net);
    Word(m.dest_net);
    Word(m.attribute);
    Word(0);  // cost
    Fixed(m.date_time, 20);
    Terminated(m.to);
    Terminated(m.from);
    Terminated(m.subject);
    Terminated(m.text);
  }

  // The packet with its closing zero word.
  std::string Bytes() const { return bytes_ + std::string(2, '\0'); }

 private:
  void Byte(uint8_t v) { bytes_ += static_cast<char>(v); }
  void Word(uint16_t v) {
    Byte(static_cast<uint8_t>(v & 0xFF));
    Byte(static_cast<uint8_t>(v >> 8));
  }
  void Fixed(const std::string& text, std::size_t size) {
    std::string field = text.substr(0, size - 1);
    field.resize(size, '\0');
    bytes_ += field;
  }
  void Terminated(const std::string& text) {
    bytes_ += text;
    bytes_ += '\0';
  }

  std::string bytes_;
};

}  // namespace reader::testing
