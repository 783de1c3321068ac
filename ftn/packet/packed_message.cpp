/*
 * Writes one message as a packet stores it: a block of fixed size, then four texts that each end
 * in a NUL. The block is filled in a local array and appended whole, so `out` only grows and
 * earlier messages in it stay as they are.
 */
#include "ftn/packet/packed_message.h"

#include <array>

#include "platform/base/byte_io.h"

namespace ftn {
namespace {

void AppendTerminated(std::string_view text, std::size_t size_with_nul, std::string& out) {
  text = text.substr(0, text.find('\0'));
  // Leaves room for the NUL, so a size of 72 keeps 71 characters. The size must be at least 1, as
  // 0 would wrap round.
  out += text.substr(0, size_with_nul - 1);
  out += '\0';
}

}  // namespace

void AppendPackedMessage(const PackedMessage& m, std::string& out) {
  // Starts as all zeros, which pads a short date without further work.
  std::array<uint8_t, kPackedMessageFixedSize> fixed{};
  base::ByteWriter writer(fixed);
  // The order is the layout: both nodes come before both nets.
  for (uint16_t v : {kPackedMessageType, m.orig_node, m.dest_node, m.orig_net, m.dest_net,
                     m.attribute, m.cost}) {
    writer.U16(v);
  }
  std::string_view date = m.date_time;
  date = date.substr(0, date.find('\0')).substr(0, kPackedDateSize - 1);
  writer.Raw(date);
  out.append(reinterpret_cast<const char*>(fixed.data()), fixed.size());
  AppendTerminated(m.to, kPackedToSize, out);
  AppendTerminated(m.from, kPackedFromSize, out);
  AppendTerminated(m.subject, kPackedSubjectSize, out);
  // With npos as the size there is in effect no length limit, and only the cut at the first NUL
  // remains.
  AppendTerminated(m.text, std::string::npos, out);
}

}  // namespace ftn
