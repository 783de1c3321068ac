#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/os/clock.h"

namespace netmail {

inline constexpr std::size_t kMsgFileHeaderSize = 190;

// Field sizes of the header; every text field written holds its characters
// and a NUL. A subject read may fill its field, as some writers leave it.
inline constexpr std::size_t kNameFieldSize = 36;
inline constexpr std::size_t kSubjectFieldSize = 72;
inline constexpr std::size_t kDateTimeFieldSize = 20;
inline constexpr std::size_t kMaxNameLength = 35;
inline constexpr std::size_t kMaxSubjectLength = 71;
inline constexpr std::size_t kMaxDateTimeLength = 19;
inline constexpr std::size_t kAttributeOffset = 186;

// Attribute bits.
inline constexpr uint16_t kMsgPrivate = 0x0001;
inline constexpr uint16_t kMsgCrash = 0x0002;
inline constexpr uint16_t kMsgReceived = 0x0004;
inline constexpr uint16_t kMsgSent = 0x0008;
inline constexpr uint16_t kMsgFileAttached = 0x0010;
inline constexpr uint16_t kMsgInTransit = 0x0020;
inline constexpr uint16_t kMsgOrphan = 0x0040;
inline constexpr uint16_t kMsgKillSent = 0x0080;
inline constexpr uint16_t kMsgLocal = 0x0100;
inline constexpr uint16_t kMsgHold = 0x0200;
inline constexpr uint16_t kMsgUnknown = 0x0400;
inline constexpr uint16_t kMsgFileRequest = 0x0800;
inline constexpr uint16_t kMsgReturnReceiptRequest = 0x1000;
inline constexpr uint16_t kMsgIsReturnReceipt = 0x2000;
inline constexpr uint16_t kMsgAuditRequest = 0x4000;
inline constexpr uint16_t kMsgFileUpdateRequest = 0x8000;

// The header of a *.msg file. The text fields are the characters up to the
// first NUL of their field (other programs leave bytes after it); encoding
// cuts them to their maximum lengths. A default header is all zero.
struct MsgFileHeader {
  std::string FromUserName;
  std::string ToUserName;
  std::string Subject;
  std::string DateTime;
  uint16_t TimesRead = 0;
  uint16_t DestNode = 0;
  uint16_t OrigNode = 0;
  uint16_t Cost = 0;
  uint16_t OrigNet = 0;
  uint16_t DestNet = 0;
  // Zones and points travel in the INTL, FMPT and TOPT lines; these words
  // are kept as read and never consulted.
  uint16_t DestZone = 0;
  uint16_t OrigZone = 0;
  uint16_t DestPoint = 0;
  uint16_t OrigPoint = 0;
  uint16_t ReplyTo = 0;
  uint16_t Attribute = 0;
  uint16_t NextReply = 0;

  friend bool operator==(const MsgFileHeader&, const MsgFileHeader&) = default;
};

using MsgFileHeaderBytes = std::array<uint8_t, kMsgFileHeaderSize>;

MsgFileHeader DecodeMsgFileHeader(std::span<const uint8_t, kMsgFileHeaderSize> bytes);
// All 190 bytes start as zero, so every unused byte of a new header is zero.
MsgFileHeaderBytes EncodeMsgFileHeader(const MsgFileHeader& header);

// The names of the set attribute bits, each with a leading blank, lowest
// bit first (" Private Crash Local"); empty when none is set.
std::string AttributeNames(uint16_t attribute);

// The month names of the DateTime text, January first.
inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The message's "DD Mon YY  HH:MM:SS" text for a moment of local time.
std::string FormatMsgDateTime(const os::LocalTime& when);

}  // namespace netmail
