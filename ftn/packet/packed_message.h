#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ftn {

inline constexpr uint16_t kPackedMessageType = 2;
// The fixed part: type word, orig/dest node, orig/dest net, attribute, cost
// (seven words), then the 20-byte date.
inline constexpr std::size_t kPackedMessageWordsSize = 14;
inline constexpr std::size_t kPackedDateSize = 20;
inline constexpr std::size_t kPackedMessageFixedSize = kPackedMessageWordsSize + kPackedDateSize;
// The longest names and subject, counting their closing NUL.
inline constexpr std::size_t kPackedToSize = 36;
inline constexpr std::size_t kPackedFromSize = 36;
inline constexpr std::size_t kPackedSubjectSize = 72;

// A message as a packet carries it. The texts are the bytes between the
// fields' boundaries, without their NULs; the text keeps its CR line ends.
struct PackedMessage {
  uint16_t orig_node = 0;
  uint16_t dest_node = 0;
  uint16_t orig_net = 0;
  uint16_t dest_net = 0;
  uint16_t attribute = 0;
  uint16_t cost = 0;
  std::string date_time;  // up to 19 characters, the 20th byte is its NUL
  std::string to;
  std::string from;
  std::string subject;
  std::string text;
  friend bool operator==(const PackedMessage&, const PackedMessage&) = default;
};

// Appends the message's bytes to `out`: the words, the date NUL-padded to
// 20 bytes, then To, From, Subject (cut to 35, 35 and 71 characters) and the
// text, each with its NUL. A NUL inside a text would end it early on the
// reading side, so the text is cut at its first NUL.
void AppendPackedMessage(const PackedMessage& message, std::string& out);

}  // namespace ftn
