/*
 * Turns the raw bytes of a packet into a header, a list of messages and a list of faults. The size
 * and the header are checked first, then a walker steps from message to message until it meets the
 * closing zero word or a fault. Faults in the packet become sentences in the result, and the
 * messages read before them are kept; only a file that can't be read gives an error status.
 */
#include "ftn/packet/packet_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"
#include "platform/os/whole_file.h"

namespace ftn {
namespace {

std::string At(std::size_t offset) { return "byte " + std::to_string(offset); }

std::string Hex4(uint16_t word) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  // Digits are filled from the right, taking the low four bits in turn: 5958h gives 8, 5, 9, 5
  // from last to first.
  for (int i = 3; i >= 0; --i, word >>= 4) text[static_cast<std::size_t>(i)] = kDigits[word & 0xF];
  return text + "h";
}

// Walks the messages after the header; stops at the first fault.
class MessageWalker {
 public:
  // The walker keeps a view and a reference, so both the bytes and the contents must outlive it.
  MessageWalker(std::span<const uint8_t> bytes, PacketContents& contents)
      : bytes_(bytes), contents_(contents) {}

  void Walk() {
    std::size_t at = kPacketHeaderSize;
    for (std::size_t number = 1;; ++number) {
      // This check must come before Word(), which reads two bytes unchecked. A single byte left
      // over counts as a missing zero word too.
      if (at + 2 > bytes_.size()) {
        Problem("the packet ends at " + At(bytes_.size()) + " without its closing zero word");
        return;
      }
      const uint16_t type = Word(at);
      if (type == 0) {
        // Set before looking for garbage, so a packet with extra bytes after its end still reports
        // where its messages stop. With the zero word at 119 and 125 bytes in all, 125 - 121
        // leaves 4 bytes of garbage.
        contents_.end_offset = at;
        const std::size_t after = bytes_.size() - (at + 2);
        if (after > 0) {
          Problem(std::to_string(after) + " bytes of garbage after the closing zero word at " +
                  At(at));
        }
        return;
      }
      if (type != kPackedMessageType) {
        Problem("garbage at " + At(at) + " where message " + std::to_string(number) +
                " should start (type word " + Hex4(type) + ", not 0002h)");
        return;
      }
      // The fault is already recorded. Fields vary in length, so without the end of this message
      // there is no telling where the next one starts.
      if (!ReadMessage(number, at)) return;
    }
  }

 private:
  uint16_t Word(std::size_t offset) const {
    return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }

  void Problem(std::string text) { contents_.problems.push_back(std::move(text)); }

  // One message starting at `at`; on success `at` is moved past it.
  bool ReadMessage(std::size_t number, std::size_t& at) {
    const std::string where = "message " + std::to_string(number) + " at " + At(at);
    if (at + kPackedMessageFixedSize > bytes_.size()) {
      Problem(where + " is cut off in its fixed fields (the packet ends at " + At(bytes_.size()) +
              ")");
      return false;
    }
    // The reads below must keep the order of the fields in the packet, since the reader moves on
    // with each one.
    base::ByteReader reader(bytes_.subspan(at, kPackedMessageFixedSize));
    PackedMessage m;
    (void)reader.U16();  // the type word, checked by the caller
    m.orig_node = reader.U16();
    m.dest_node = reader.U16();
    m.orig_net = reader.U16();
    m.dest_net = reader.U16();
    m.attribute = reader.U16();
    m.cost = reader.U16();
    // All the date bytes are taken whatever the text's length. Without a NUL, find() gives npos
    // and the min() below picks 19.
    const std::string date = reader.Raw(kPackedDateSize);
    // The 20th byte is the date's NUL; a date that fills it keeps 19
    // characters, as many as a writer can put back.
    m.date_time = date.substr(0, std::min(date.find('\0'), kPackedDateSize - 1));
    std::size_t next = at + kPackedMessageFixedSize;
    // Each call starts where the one before left `next`, so the order is that of the packet, and
    // the first failure stops the chain with one problem recorded.
    if (!Terminated(where, "To name", kPackedToSize, next, m.to) ||
        !Terminated(where, "From name", kPackedFromSize, next, m.from) ||
        !Terminated(where, "subject", kPackedSubjectSize, next, m.subject) ||
        !Terminated(where, "text", 0, next, m.text)) {
      return false;
    }
    // Reached only when all fields were read, so a half-read message never gets into the list.
    contents_.messages.push_back(std::move(m));
    at = next;
    return true;
  }

  // A NUL-terminated field of at most `size` bytes with its NUL (0: up to
  // the end of the packet).
  bool Terminated(const std::string& where, const char* what, std::size_t size, std::size_t& at,
                  std::string& out) {
    // `at` is never past the end here, so the subtraction can't wrap. With no room left memchr
    // searches 0 bytes and the field counts as unterminated.
    const std::size_t room = bytes_.size() - at;
    const std::size_t limit = size == 0 ? room : std::min(size, room);
    const uint8_t* start = bytes_.data() + at;
    const void* nul = std::memchr(start, 0, limit);
    if (nul == nullptr) {
      // Tells a packet that ends inside the field from a field that is too long: with 2 bytes left
      // of a 36-byte field the packet is at fault, with 36 or fewer searched and more following,
      // the field is.
      if (limit == room) {
        Problem(where + ": its " + what + " has no closing NUL before the packet ends at " +
                At(bytes_.size()));
      } else {
        Problem(where + ": its " + what + " has no NUL within " + std::to_string(size) + " bytes");
      }
      return false;
    }
    const std::size_t length = static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - start);
    out.assign(reinterpret_cast<const char*>(start), length);
    // The extra 1 steps over the NUL: "Bob" at 34 puts the next field at 38, and an empty field
    // still takes one byte.
    at += length + 1;
    return true;
  }

  std::span<const uint8_t> bytes_;
  PacketContents& contents_;
};

}  // namespace

std::string PacketContents::Description() const {
  std::string text;
  for (const std::string& problem : problems) {
    if (!text.empty()) text += "; ";
    text += problem;
  }
  return text;
}

PacketContents ReadPacket(std::span<const uint8_t> bytes) {
  PacketContents contents;
  if (bytes.empty()) {
    contents.problems.push_back("the packet is empty (0 bytes)");
    return contents;
  }
  // first<kPacketHeaderSize>() below requires at least that many bytes.
  if (bytes.size() < kPacketHeaderSize) {
    contents.problems.push_back("the packet is " + std::to_string(bytes.size()) +
                                " bytes long, shorter than its 58-byte header");
    return contents;
  }
  auto header = DecodePacketHeader(bytes.first<kPacketHeaderSize>());
  if (!header.ok()) {
    contents.problems.push_back(header.status().message());
    return contents;
  }
  contents.header = *header;
  MessageWalker(bytes, contents).Walk();
  return contents;
}

PacketContents ReadPacket(std::string_view bytes) {
  return ReadPacket(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

base::Result<PacketContents> ReadPacketFile(const std::string& path) {
  base::Result<std::string> bytes = os::ReadWholeFile(path);
  if (!bytes.ok()) return bytes.status();
  // The result holds its own strings, so it stays valid after the file's buffer is gone.
  return ReadPacket(std::string_view(*bytes));
}

}  // namespace ftn
