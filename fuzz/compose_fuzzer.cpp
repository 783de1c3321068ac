// The texts of a reply: the template line, the quote of a shown message and
// the editor's UTF-8 edge. The input is one flag byte (bit 0: initials, bit
// 1: control lines quoted), then lines separated by LF: the sender, a
// template line, and the display lines of the text (a line starting with
// 01h is a control line shown as hidden information). The whole input is
// also taken as the editor's UTF-8 output and as a body in the code page.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "reader/common/reader_state.h"
#include "reader/compose/editor_text.h"
#include "reader/compose/quote.h"
#include "reader/compose/reply_template.h"
#include "reader/compose/work_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const compose::QuoteOptions options{(data[0] & 1) != 0, (data[0] & 2) != 0};
  std::string_view text = fuzz::AsText(data + 1, size - 1);

  // The editor's edge: anything comes back as code page bytes, never longer,
  // never an ASCII byte that was not there but "?"; the code page survives
  // the round trip.
  const std::string cp437 = compose::Utf8TextToCp437(text);
  FUZZ_CHECK(cp437.size() <= text.size());
  for (char c : cp437) {
    const auto byte = static_cast<uint8_t>(c);
    FUZZ_CHECK(byte >= 0x80 || c == '?' || text.find(c) != std::string_view::npos);
  }
  FUZZ_CHECK(compose::Utf8TextToCp437(compose::Cp437TextToUtf8(text)) == text);
  const std::string crlf = compose::WithCrLfLineEnds(text);
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    FUZZ_CHECK(crlf[i] != '\n' || (i > 0 && crlf[i - 1] == '\r'));
  }

  const std::string sender(fuzz::TakeUntil(text, '\n'));
  const std::string template_line(fuzz::TakeUntil(text, '\n'));
  FUZZ_CHECK(
      compose::ExpandTemplateLine(template_line, sender, "All", "12-05-93", "14:30").size() <=
      compose::kWorkLineLength);

  std::vector<std::string> lines = {"h0", "h1", "h2", "h3"};
  std::vector<uint8_t> kinds(4, reader::lkNormal);
  while (!text.empty() && lines.size() < reader::kMaxLines) {
    std::string line(fuzz::TakeUntil(text, '\n'));
    const bool hidden = !line.empty() && line[0] == '\x01';
    if (hidden) line.erase(0, 1);
    if (line.size() > compose::kWorkLineLength) line.resize(compose::kWorkLineLength);
    lines.push_back(std::move(line));
    kinds.push_back(hidden ? reader::lkHidden : reader::lkNormal);
  }
  const auto quoted =
      compose::QuoteLines(lines, kinds, static_cast<int>(lines.size()), sender, options);
  FUZZ_CHECK(!quoted.empty() && quoted.front().empty());
  for (const std::string& line : quoted) FUZZ_CHECK(line.size() <= compose::kWorkLineLength);
  return 0;
}
