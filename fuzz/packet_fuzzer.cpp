// A packet file as the tosser reads it: the input is the whole file. What
// the reader returns is then written again and read back, and the text
// helpers of the tosser run on every message.
#include <string>

#include "ftn/packet/control_lines.h"
#include "ftn/packet/packed_date.h"
#include "ftn/packet/packet_reader.h"
#include "ftn/packet/packet_writer.h"
#include "fuzz/fuzz_support.h"

namespace {

void CheckDate(const std::string& text) {
  const auto date = ftn::ParsePackedDate(text);
  if (!date || date->year < 1980 || date->year > 2079) return;
  FUZZ_CHECK(ftn::ParsePackedDate(ftn::FormatPackedDate(*date)) == date);
  ftn::MessageDate minute = *date;
  minute.second = 0;
  FUZZ_CHECK(ftn::ParseHudsonDateTime(ftn::HudsonDate(*date), ftn::HudsonTime(*date)) == minute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const ftn::PacketContents contents = ftn::ReadPacket(std::span<const uint8_t>(data, size));
  FUZZ_CHECK(contents.whole() == contents.problems.empty());
  FUZZ_CHECK(!contents.whole() || contents.end_offset.has_value());
  FUZZ_CHECK(contents.messages.empty() || contents.header.has_value());
  for (const ftn::PackedMessage& m : contents.messages) {
    FUZZ_CHECK(m.date_time.size() < ftn::kPackedDateSize);
    FUZZ_CHECK(m.to.size() < ftn::kPackedToSize);
    FUZZ_CHECK(m.from.size() < ftn::kPackedFromSize);
    FUZZ_CHECK(m.subject.size() < ftn::kPackedSubjectSize);
    (void)ftn::AreaTag(m.text);
    (void)ftn::TextAfterAreaLine(m.text);
    (void)ftn::MsgId(m.text);
    (void)ftn::NetmailAddressesOf(m, contents.header->orig.zone);
    CheckDate(m.date_time);
  }
  if (!contents.header) return 0;

  // What was read, written again, reads back the same.
  ftn::PacketWriter writer(*contents.header);
  for (const ftn::PackedMessage& m : contents.messages) writer.Add(m);
  const std::string bytes = writer.Bytes();
  const ftn::PacketContents again = ftn::ReadPacket(bytes);
  FUZZ_CHECK(again.whole());
  FUZZ_CHECK(again.messages == contents.messages);
  FUZZ_CHECK(again.header.has_value());
  if (contents.header->type2plus) FUZZ_CHECK(*again.header == *contents.header);
  return 0;
}
