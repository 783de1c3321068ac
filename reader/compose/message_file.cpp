#include "reader/compose/message_file.h"

#include <algorithm>

#include "ftn/charset/converter.h"
#include "platform/base/cp437.h"
#include "reader/compose/work_file.h"
#include "reader/echo/message_text.h"
#include "reader/echo/shown_rows.h"

namespace compose {
namespace {

// A display line as UTF-8 text: every byte as the glyph the screen shows for
// it (the rule line's reply marks are 10h and 11h), but for a tab.
std::string ShownTextToUtf8(std::string_view line) {
  std::string out;
  out.reserve(line.size() + line.size() / 8);
  for (char c : line) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == '\t' || (byte >= 0x20 && byte < 0x7F)) {
      out += c;
    } else {
      base::AppendCp437AsUtf8(byte, out);
    }
  }
  return out;
}

// A UTF-8 display line (of a message in another set than CP437) as the
// screen shows it: a control character as the PC's picture of it, but for a
// tab, and a C1 control as U+FFFD.
std::string ShownUtf8Line(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char32_t c : echo::DecodeUtf8Row(line)) {
    if (c == '\t' || (c >= 0x20 && c < 0x7F) || c > 0x9F) {
      charset::AppendUtf8(c, out);
    } else if (c < 0x80) {
      base::AppendCp437AsUtf8(static_cast<uint8_t>(c), out);
    } else {
      charset::AppendUtf8(charset::kReplacementCharacter, out);
    }
  }
  return out;
}

}  // namespace

bool OnlyPartShown(const reader::ReaderState& state, uint16_t view) {
  return view <= reader::kViewModeCount && state.RowCount[view] >= reader::kMaxLines;
}

base::Status WriteMessageToFile(const std::string& path, OutputMode mode,
                                const reader::ReaderState& state, bool utf8,
                                reader::Progress& progress) {
  const uint16_t view = state.ViewMode;
  const int count = std::min<int>(state.RowCount[view], reader::kRowTableSize);
  const reader::RowTable& rows = state.RowTables[view];
  WorkFile file(path, mode == OutputMode::kCreate ? WorkFile::Mode::kOutputCreate
                                                  : WorkFile::Mode::kOutputAppend);
  file.WriteBytes("\x0C\n");
  if (count > 0) progress.ShowProgress(kMessageToFileText, static_cast<uint16_t>(count - 1));
  // The rows of a message in another set than CP437 are UTF-8: written as
  // they are shown, or in the message's own set outside a UTF-8 locale.
  const charset::Charset set = state.RowCharset[view];
  const bool utf8_rows = echo::RowsAreUtf8(set);
  charset::Converter converter;
  std::string line;
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Only text lines (after the header block) have a kind of their own.
    const bool hidden = i >= echo::kHeaderLineCount && at < state.LineKind.size() &&
                        state.LineKind[at] == reader::lkHidden;
    line.clear();
    if (hidden) line += '@';
    line += rows[at];
    if (utf8_rows) {
      line = utf8 ? ShownUtf8Line(line) : converter.EncodeUtf8(set, line).bytes;
    } else if (utf8) {
      line = ShownTextToUtf8(line);
    }
    line += '\n';
    file.WriteBytes(line);
    progress.StepProgress(static_cast<uint16_t>(i));
  }
  base::Status closed = file.Close();
  progress.CloseProgress();
  return closed;
}

}  // namespace compose
