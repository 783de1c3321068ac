#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ftn/packet/packed_message.h"
#include "ftn/packet/packet_header.h"
#include "platform/base/status.h"

namespace ftn {

// What could be read of a packet, and what was wrong with it. A damaged
// packet still gives its header (when there is one) and every message
// before the damage; the caller decides what to do with the packet (a
// tosser renames it .bad and logs the description).
struct PacketContents {
  std::optional<PacketHeader> header;
  std::vector<PackedMessage> messages;
  // One sentence per fault, in the order they were found; empty when the
  // packet is whole.
  std::vector<std::string> problems;
  // Where the closing zero word stands, when it was reached; the messages
  // are the bytes from the header's end up to there.
  std::optional<std::size_t> end_offset;

  bool whole() const { return problems.empty(); }
  // The problems joined by "; ", for one log line.
  std::string Description() const;
};

// Walks a whole packet: header, packed messages, the closing zero word.
// Never reads outside `bytes`; never fails: what went wrong is in
// `problems`.
PacketContents ReadPacket(std::span<const uint8_t> bytes);
PacketContents ReadPacket(std::string_view bytes);

// Reads the file at `path` and walks it. The status is an error only when
// the file cannot be read (its code the errno value, its text naming the
// file and the reason).
base::Result<PacketContents> ReadPacketFile(const std::string& path);

}  // namespace ftn
