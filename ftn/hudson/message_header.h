#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ftn/hudson/stored_text.h"

namespace hudson {

inline constexpr std::size_t kMessageHeaderSize = 187;

// MsgAttr bits.
inline constexpr uint8_t kAttrDeleted = 0x01;
inline constexpr uint8_t kAttrPrivate = 0x08;
inline constexpr uint8_t kAttrReceived = 0x10;
inline constexpr uint8_t kAttrUnmoved = 0x20;
inline constexpr uint8_t kAttrLocal = 0x40;
// NetAttr bits.
inline constexpr uint8_t kNetKillSent = 0x01;
inline constexpr uint8_t kNetSent = 0x02;

// One record of MSGHDR.BBS. A default-constructed header is the all-zero
// header that means "no message".
struct MessageHeader {
  uint16_t MsgNum = 0;
  uint16_t PrevReply = 0;
  uint16_t NextReply = 0;
  uint16_t TimesRead = 0;
  uint16_t StartBlock = 0;
  uint16_t NumBlocks = 0;
  uint16_t DestNet = 0;
  uint16_t DestNode = 0;
  uint16_t OrigNet = 0;
  uint16_t OrigNode = 0;
  uint8_t DestZone = 0;
  uint8_t OrigZone = 0;
  uint16_t Cost = 0;
  uint8_t MsgAttr = 0;
  uint8_t NetAttr = 0;
  uint8_t Board = 0;
  StoredText<5> PostTime;  // "hh:mm"
  StoredText<8> PostDate;  // "mm-dd-yy"
  StoredText<35> WhoTo;
  StoredText<35> WhoFrom;
  StoredText<72> Subject;

  friend bool operator==(const MessageHeader&, const MessageHeader&) = default;
};

// Where the start-up counts find the two fields they use in a header's
// bytes, so that they need not decode the rest.
inline constexpr std::size_t kMsgAttrOffset = 24;
inline constexpr std::size_t kBoardOffset = 26;

using MessageHeaderBytes = std::array<uint8_t, kMessageHeaderSize>;

MessageHeader DecodeMessageHeader(std::span<const uint8_t, kMessageHeaderSize> bytes);
MessageHeaderBytes EncodeMessageHeader(const MessageHeader& header);

}  // namespace hudson
