#pragma once

// Packets written out byte by byte from the layout tables of the packet
// header and the packed message, shared by the header, reader and writer
// tests: the codecs must meet these bytes, not merely each other.

#include <string>

#include "ftn/packet/packed_message.h"
#include "ftn/packet/packet_header.h"

namespace ftn::testing {

// A type 2+ header from the point 2:467/70.113 to its boss 2:467/70, made
// 4 Mar 2025 05:06:07, product code 00FEh, revision 1.2, password SECRET.
inline std::string GoldenHeaderBytes() {
  return std::string(
      "\x46\x00"           // 0 origNode 70
      "\x46\x00"           // 2 destNode 70
      "\xE9\x07"           // 4 year 2025
      "\x02\x00"           // 6 month 2 (March, counted from 0)
      "\x04\x00"           // 8 day 4
      "\x05\x00"           // 10 hour 5
      "\x06\x00"           // 12 minute 6
      "\x07\x00"           // 14 second 7
      "\x00\x00"           // 16 baud
      "\x02\x00"           // 18 packet type 2
      "\xFF\xFF"           // 20 origNet: -1, the sender is a point
      "\xD3\x01"           // 22 destNet 467
      "\xFE\x01"           // 24 product code low, revision major 1
      "SECRET\x00\x00"     // 26 password, NUL-padded to 8
      "\x02\x00"           // 34 origZone 2
      "\x02\x00"           // 36 destZone 2
      "\xD3\x01"           // 38 auxNet: the point's net 467
      "\x00\x01"           // 40 capability word copy, byte-swapped
      "\x00\x02"           // 42 product code high, revision minor 2
      "\x01\x00"           // 44 capability word 0001h
      "\x02\x00"           // 46 origZone 2
      "\x02\x00"           // 48 destZone 2
      "\x71\x00"           // 50 origPoint 113
      "\x00\x00"           // 52 destPoint 0
      "\xDE\xAD\xBE\xEF",  // 54 product data
      58);
}

inline PacketHeader GoldenHeader() {
  PacketHeader h;
  h.orig = {2, 467, 70, 113};
  h.dest = {2, 467, 70, 0};
  h.year = 2025;
  h.month = 2;
  h.day = 4;
  h.hour = 5;
  h.minute = 6;
  h.second = 7;
  h.product_code = 0x00FE;
  h.revision_major = 1;
  h.revision_minor = 2;
  h.password = "SECRET";
  h.capability = kCapabilityType2Plus;
  h.type2plus = true;
  h.product_data = {0xDE, 0xAD, 0xBE, 0xEF};
  return h;
}

// A packed echomail message from 467/70 to 5020/1, attribute 0101h.
inline std::string GoldenMessageBytes() {
  return std::string(
      "\x02\x00"                 // 0 message type 2
      "\x46\x00"                 // 2 origNode 70
      "\x01\x00"                 // 4 destNode 1
      "\xD3\x01"                 // 6 origNet 467
      "\x9C\x13"                 // 8 destNet 5020
      "\x01\x01"                 // 10 attribute
      "\x00\x00"                 // 12 cost
      "04 Mar 25  05:06:07\x00"  // 14 date, 20 bytes
      "Bob\x00"                  // 34 To
      "Al\x00"                   // From
      "Hi\x00"                   // Subject
      "AREA:TEST\rHello\r\x00",  // text
      34 + 4 + 3 + 3 + 17);
}

inline PackedMessage GoldenMessage() {
  PackedMessage m;
  m.orig_node = 70;
  m.dest_node = 1;
  m.orig_net = 467;
  m.dest_net = 5020;
  m.attribute = 0x0101;
  m.cost = 0;
  m.date_time = "04 Mar 25  05:06:07";
  m.to = "Bob";
  m.from = "Al";
  m.subject = "Hi";
  m.text = "AREA:TEST\rHello\r";
  return m;
}

inline std::string GoldenPacketBytes() {
  return GoldenHeaderBytes() + GoldenMessageBytes() + std::string(2, '\0');
}

}  // namespace ftn::testing
