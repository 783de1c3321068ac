#include "reader/compose/message_file.h"

#include <algorithm>

#include "reader/compose/editor_text.h"
#include "reader/compose/work_file.h"
#include "reader/echo/message_text.h"

namespace compose {

base::Status WriteMessageToFile(const std::string& path, OutputMode mode,
                                const reader::ReaderState& state, bool utf8,
                                reader::Progress& progress) {
  const uint16_t view = state.ViewMode;
  const int count = std::min<int>(state.RowCount[view], reader::kRowTableSize);
  const reader::RowTable& rows = state.RowTables[view];
  WorkFile file(path,
                mode == OutputMode::kCreate ? WorkFile::Mode::kCreate : WorkFile::Mode::kAppend);
  file.WriteBytes("\x0C\n");
  if (count > 0) progress.ShowProgress(kMessageToFileText, static_cast<uint16_t>(count - 1));
  std::string line;
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Only text lines (after the header block) have a kind of their own.
    const bool hidden = i >= echo::kHeaderLineCount && at < state.LineKind.size() &&
                        state.LineKind[at] == reader::lkHidden;
    line.clear();
    if (hidden) line += '@';
    line += rows[at];
    if (utf8) line = Cp437TextToUtf8(line);
    line += '\n';
    file.WriteBytes(line);
    progress.StepProgress(static_cast<uint16_t>(i));
  }
  base::Status closed = file.Close();
  progress.CloseProgress();
  return closed;
}

}  // namespace compose
