#include "reader/compose/echo_bodies.h"

#include <algorithm>

#include "reader/compose/area_identity.h"
#include "reader/compose/body_file.h"
#include "reader/compose/control_lines.h"
#include "reader/compose/stored_rows.h"
#include "reader/compose/work_file.h"
#include "reader/echo/message_text.h"

namespace compose {
namespace {

// The cap keeps the row loops within kMaxLines when the row count is larger.
int ShownLineCount(const reader::ReaderState& state) {
  return std::min<int>(state.RowCount[reader::vmEchoMessage], reader::kMaxLines);
}

}  // namespace

std::vector<std::string> ShownTextLines(const reader::ReaderState& state) {
  // A CP437 message's rows are its bytes; those of any other set are UTF-8,
  // the form its work file is prepared in.
  const reader::RowTable& rows = state.RowTables[reader::vmEchoMessage];
  std::vector<std::string> lines;
  // A message with no rows past its header gives an empty list.
  for (int i = echo::kHeaderLineCount; i < ShownLineCount(state); ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (state.LineKind[at] != reader::lkHidden) lines.push_back(rows[at]);
  }
  return lines;
}

base::Status AppendAreaTail(const std::string& path, const reader::ReaderState& state,
                            charset::Charset original) {
  const reader::AreaRecord& area = OpenArea(state);
  return AppendTearAndOrigin(path, state.Config, AreaOrigin(state, area), AreaAddress(state, area),
                             original);
}

base::Status PrepareNewMessageBody(const std::string& path, const reader::ReaderState& state) {
  base::Status status = WriteHeaderLines(path, state.Config);
  if (status.ok()) status = AppendEmptyLines(path, 3);
  if (status.ok()) status = AppendAreaTail(path, state);
  return status;
}

base::Status PrepareReplyBody(const std::string& path, const reader::ReaderState& state,
                              const hudson::MessageHeader& shown) {
  const charset::Charset original = state.RowCharset[reader::vmEchoMessage];
  base::Status status =
      WriteReplyTemplate(path, state.Config, shown.WhoFrom.view(), shown.WhoTo.view(),
                         shown.PostDate.view(), shown.PostTime.view(), original);
  if (status.ok()) {
    status = AppendQuote(path, RowsAsStored(state, reader::vmEchoMessage), state.LineKind,
                         ShownLineCount(state), shown.WhoFrom.view(), state.Config, original);
  }
  if (status.ok()) status = AppendAreaTail(path, state, original);
  return status;
}

base::Status PrepareEditBody(const std::string& path, const reader::ReaderState& state) {
  std::vector<std::string> lines = ShownTextLines(state);
  // The old copy's crosspost notes head its text: the new copy gets its own
  // (when its list is changed), so they would pile up with each re-edit.
  const std::string crosspost_note = CrosspostLine("");
  const auto notes_end = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return !line.starts_with(crosspost_note);
  });
  lines.erase(lines.begin(), notes_end);
  // The empty line that parts the control lines from the text belongs to
  // the control lines: the new copy gets its own.
  const bool had_control_lines = std::find(state.HiddenLineUsed.begin(), state.HiddenLineUsed.end(),
                                           true) != state.HiddenLineUsed.end();
  if (had_control_lines && !lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return WriteWorkLines(path, lines);
}

}  // namespace compose
