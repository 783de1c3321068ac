// Nodelist lines through the compiler's parser, one line per input line,
// into work records and index records.
#include <array>

#include "ftn/nodelist/index_record.h"
#include "fuzz/fuzz_support.h"
#include "nodelist-compiler/console.h"
#include "nodelist-compiler/nodelist_parser.h"
#include "nodelist-compiler/work_record.h"
#include "platform/os/clock.h"

namespace {

class NullSink final : public nodelist::OutputSink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  NullSink sink;
  nodelist::Console console(sink, false);
  os::FakeClock clock;
  nodelist::Spinner spinner(console, clock);
  nodelist::NodelistParser parser(console, spinner);
  std::string_view text = fuzz::AsText(data, size);
  // The buffers are reused from line to line and start uninitialised, so EncodeWorkRecord has to
  // fill `work` before EntryOfWorkRecord and CopyIndexRecord read it.
  std::array<uint8_t, nodelist::kWorkRecordSize> work;
  std::array<uint8_t, nodelist::kIndexRecordSize> entry;
  while (!text.empty()) {
    std::string_view line = fuzz::TakeUntil(text, '\n');
    // Lets CR LF input parse like LF input. One CR is dropped, so "x\r\r" still ends in a CR.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::optional<nodelist::WorkRecord> record = parser.ParseLine(line);
    if (!record) continue;
    nodelist::EncodeWorkRecord(*record, work);
    nodelist::IndexRecord index = nodelist::EntryOfWorkRecord(work);
    FUZZ_CHECK(index.name.size() <= 35);
    nodelist::EncodeIndexRecord(index, entry);
    std::array<uint8_t, nodelist::kIndexRecordSize> copied;
    nodelist::CopyIndexRecord(work, copied);
    // The two ways from a work record to an index record, decoding then encoding and the direct
    // copy, must agree in every byte, unused ones included.
    FUZZ_CHECK(copied == entry);
  }
  return 0;
}
