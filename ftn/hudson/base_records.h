#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ftn/hudson/stored_text.h"
#include "platform/base/byte_io.h"

namespace hudson {

inline constexpr std::size_t kMessageBaseInfoSize = 406;
inline constexpr std::size_t kIndexRecordSize = 3;
inline constexpr std::size_t kToIndexRecordSize = 36;
inline constexpr std::size_t kTextBlockSize = 256;

inline constexpr int kBoardCount = 200;
inline constexpr uint16_t kHighestMessageNumber = 32767;
// MsgNum of an index record whose message has been removed (bytes FF FF).
inline constexpr int16_t kRemovedNumber = -1;

// The one record of MSGINFO.BBS. ActiveMsgs[b - 1] belongs to board b.
struct MessageBaseInfo {
  uint16_t LowMsg = 0;
  uint16_t HighMsg = 0;
  uint16_t TotalMsgs = 0;
  std::array<uint16_t, kBoardCount> ActiveMsgs{};

  friend bool operator==(const MessageBaseInfo&, const MessageBaseInfo&) = default;
};

// One record of MSGIDX.BBS.
struct IndexRecord {
  int16_t MsgNum = 0;
  uint8_t Board = 0;

  friend bool operator==(const IndexRecord&, const IndexRecord&) = default;
};

// One record of MSGTOIDX.BBS: the header's WhoTo, byte for byte.
using ToIndexRecord = StoredText<35>;

// One block of MSGTXT.BBS: a text of capacity 255.
using TextBlock = StoredText<255>;

using MessageBaseInfoBytes = std::array<uint8_t, kMessageBaseInfoSize>;
using IndexRecordBytes = std::array<uint8_t, kIndexRecordSize>;
using ToIndexRecordBytes = std::array<uint8_t, kToIndexRecordSize>;
using TextBlockBytes = std::array<uint8_t, kTextBlockSize>;

MessageBaseInfo DecodeMessageBaseInfo(std::span<const uint8_t, kMessageBaseInfoSize> bytes);
MessageBaseInfoBytes EncodeMessageBaseInfo(const MessageBaseInfo& info);

IndexRecord DecodeIndexRecord(std::span<const uint8_t, kIndexRecordSize> bytes);
IndexRecordBytes EncodeIndexRecord(const IndexRecord& record);

ToIndexRecord DecodeToIndexRecord(std::span<const uint8_t, kToIndexRecordSize> bytes);
ToIndexRecordBytes EncodeToIndexRecord(const ToIndexRecord& record);

TextBlock DecodeTextBlock(std::span<const uint8_t, kTextBlockSize> bytes);
TextBlockBytes EncodeTextBlock(const TextBlock& block);

// A stored text field read and written byte for byte: the length byte as it
// stands (even above the capacity) and all N character bytes.
template <std::size_t N>
StoredText<N> ReadStoredText(base::ByteReader& reader) {
  StoredText<N> text;
  text.length = reader.U8();
  for (std::size_t i = 0; i < N; ++i) text.bytes[i] = static_cast<char>(reader.U8());
  return text;
}

template <std::size_t N>
void WriteStoredText(base::ByteWriter& writer, const StoredText<N>& text) {
  writer.U8(text.length);
  for (std::size_t i = 0; i < N; ++i) writer.U8(static_cast<uint8_t>(text.bytes[i]));
}

}  // namespace hudson
