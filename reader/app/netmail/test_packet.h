#pragma once

// A small writer of type-2+ packets (the two-byte-aligned 58-byte packet
// header with the capability word, then packed messages), for tests that
// let a real tosser toss mail written by us.

#include <cstdint>
#include <string>
#include <vector>

namespace reader::testing {

struct PacketAddress {
  uint16_t zone = 0, net = 0, node = 0, point = 0;
};

struct PacketMessage {
  PacketAddress orig;  // net and node go into the packed header
  PacketAddress dest;
  uint16_t attribute = 0;
  std::string date_time;  // the 20-byte field, NUL-terminated
  std::string to, from, subject;
  std::string text;  // lines ended by CR; kludges included
};

class PacketWriter {
 public:
  PacketWriter(PacketAddress orig, PacketAddress dest) {
    Word(orig.node);
    Word(dest.node);
    for (uint16_t v : {1994, 11, 11, 6, 30, 0}) Word(v);  // 11 Dec 1994 06:30:00 (month from 0)
    Word(0);                                              // baud
    Word(2);                                              // packet type
    Word(orig.point != 0 ? 0xFFFF : orig.net);
    Word(dest.net);
    Byte(0xFE);    // product code, low byte: none assigned
    Byte(1);       // major revision
    Fixed("", 8);  // password
    Word(orig.zone);
    Word(dest.zone);
    Word(orig.point != 0 ? orig.net : 0);  // auxNet: the net of a point sender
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

  void Add(const PacketMessage& m) {
    Word(2);
    Word(m.orig.node);
    Word(m.dest.node);
    Word(m.orig.net);
    Word(m.dest.net);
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
