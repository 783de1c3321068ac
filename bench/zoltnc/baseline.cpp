// The plain in-memory way to build the two index files, for comparison with
// zoltnc: the same parser, every record kept in one vector, std::sort twice,
// both files written. Usage: zoltnc_baseline <nodelistfile>... (in the
// directory where the index files go).

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "ftn/nodelist/index_record.h"
#include "nodelist-compiler/buffered_file.h"
#include "nodelist-compiler/console.h"
#include "nodelist-compiler/nodelist_compiler.h"
#include "nodelist-compiler/nodelist_parser.h"
#include "nodelist-compiler/text_line_reader.h"
#include "nodelist-compiler/work_record.h"
#include "platform/os/clock.h"

namespace {

int Fail(const base::Status& status) {
  std::fprintf(stderr, "zoltnc_baseline: %s\n", status.message().c_str());
  return 1;
}

// Writes the records in the order of the vector, so the caller sorts first. Only `entry` is
// encoded; the sort key stays out of the file. The first error ends the writing.
base::Status WriteIndex(const char* path, const std::vector<nodelist::WorkRecord>& records) {
  nodelist::BufferedWriter out;
  if (base::Status s = out.Create(path); !s.ok()) return s;
  std::array<uint8_t, nodelist::kIndexRecordSize> bytes;
  for (const nodelist::WorkRecord& record : records) {
    nodelist::EncodeIndexRecord(record.entry, bytes);
    if (base::Status s = out.Write(bytes); !s.ok()) return s;
  }
  // Buffered bytes may reach the disk only now, so the status of Close counts as much as that of
  // each Write.
  return out.Close();
}

}  // namespace

int main(int argc, char** argv) {
  nodelist::FileDescriptorSink sink(STDOUT_FILENO);
  nodelist::Console console(sink, false);
  os::SystemClock clock;
  nodelist::Spinner spinner(console, clock);
  nodelist::NodelistParser parser(console, spinner);

  std::vector<nodelist::WorkRecord> records;
  nodelist::TextLineReader reader;
  // Files are read from the last argument to the first: a b c is parsed as c, b, a, all by the
  // same parser. Without arguments both index files are written with no records.
  for (int k = argc - 1; k >= 1; --k) {
    if (base::Status s = reader.Open(argv[k]); !s.ok()) return Fail(s);
    std::string_view line;
    while (true) {
      base::Result<bool> got = reader.Next(&line);
      if (!got.ok()) return Fail(got.status());
      if (!*got) break;
      // A line that gives no record yields an empty result and is passed over.
      if (auto record = parser.ParseLine(line)) records.push_back(*record);
    }
    reader.Close();
  }

  // std::sort is not stable, so records with equal names may land in either order.
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return a.key.view() < b.key.view();  // unsigned byte order, shorter prefix first
  });
  if (base::Status s = WriteIndex(nodelist::kNameIndexFileName, records); !s.ok()) return Fail(s);

  // Reorders the same vector, so the name index must already be written. Fields compare as numbers
  // from zone down to point: 2:280/1.7 comes before 2:5020/2.
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    const nodelist::IndexRecord& x = a.entry;
    const nodelist::IndexRecord& y = b.entry;
    return std::tie(x.zone, x.net, x.node, x.point) < std::tie(y.zone, y.net, y.node, y.point);
  });
  if (base::Status s = WriteIndex(nodelist::kAddressIndexFileName, records); !s.ok()) {
    return Fail(s);
  }
  return 0;
}
