// A Hudson header and its text, as the viewer shows them. The input is one
// flag byte (bit 0: control lines shown), the 187 bytes of the header, then
// the text blocks, 256 bytes each; the header's StartBlock is ignored and
// its NumBlocks counts into the blocks that follow. Past them blocks are
// empty, as the base gives them after its error box; NumBlocks is cut to two
// past the last block, since thousands of empty blocks add time, not paths.
// A CHRS line in the text makes the rows of another set (UTF-8).
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "ftn/hudson/base_records.h"
#include "ftn/hudson/message_header.h"
#include "fuzz/fuzz_support.h"
#include "reader/echo/shown_message.h"
#include "reader/echo/shown_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  auto state = std::make_unique<reader::ReaderState>();
  state->ShowHidden = (data[0] & 1) != 0;
  ++data;
  --size;
  hudson::MessageHeaderBytes header_bytes{};
  std::copy_n(data, std::min(size, header_bytes.size()), header_bytes.begin());
  hudson::MessageHeader header = hudson::DecodeMessageHeader(header_bytes);
  const uint8_t* text = data + std::min(size, header_bytes.size());
  const std::size_t text_size = size - std::min(size, header_bytes.size());
  const std::size_t blocks = (text_size + hudson::kTextBlockSize - 1) / hudson::kTextBlockSize;
  header.NumBlocks = static_cast<uint16_t>(std::min<std::size_t>(header.NumBlocks, blocks + 2));

  auto block = [&](uint16_t index) {
    hudson::TextBlockBytes bytes{};
    const std::size_t at = std::size_t{index - 1u} * hudson::kTextBlockSize;
    if (index >= 1 && at < text_size) {
      std::copy_n(text + at, std::min(text_size - at, bytes.size()), bytes.begin());
    }
    return hudson::DecodeTextBlock(bytes).str();
  };
  fuzz::QuietReporter reporter;
  (void)echo::PrepareShownMessage(*state, header, block, reporter);

  const uint16_t rows = state->RowCount[reader::vmEchoMessage];
  FUZZ_CHECK(rows <= reader::kRowTableSize);
  // A CP437 row is at most 80 bytes; the row of a message in another set is
  // whole UTF-8 of at most 80 columns.
  const bool utf8 = echo::RowsAreUtf8(state->RowCharset[reader::vmEchoMessage]);
  for (uint16_t r = 0; r < rows; ++r) {
    const std::string& row = state->Rows(reader::vmEchoMessage)[r];
    if (utf8) {
      const std::optional<std::size_t> columns = echo::ValidUtf8Columns(row);
      FUZZ_CHECK(columns.has_value());
      FUZZ_CHECK(r < echo::kHeaderLineCount || *columns <= echo::kWrapWidth);
    } else if (r >= echo::kHeaderLineCount) {
      FUZZ_CHECK(row.size() <= echo::kWrapWidth);
    }
  }
  return 0;
}
