/*
 * Sets the state of entries in the open list through MarkEntry. The single-entry commands mark the
 * current row and move on to the next; deleting also works in the two message viewers, chosen by
 * view mode. Unmarking all stays on its row and redraws once at the end.
 */
#include "reader/app/marking_commands.h"

#include "reader/app/echo/echo_screens.h"
#include "reader/app/netmail/netmail_screens.h"
#include "reader/app/reader_app.h"
#include "reader/echo/board_counts.h"

namespace reader {
namespace {

void MarkSelected(ReaderApp& app, uint8_t new_state) {
  ReaderState& state = app.state();
  const uint16_t mode = state.ViewMode;
  if (state.RowCount[mode] == 0) return;
  echo::MarkEntry(state, state.CurrentRow[mode], new_state);
  app.AdvanceRow(mode);
}

}  // namespace

void MarkRead(ReaderApp& app) { MarkSelected(app, esRead); }
void Unmark(ReaderApp& app) { MarkSelected(app, esUnread); }

void MarkDeleted(ReaderApp& app) {
  ReaderState& state = app.state();
  switch (state.ViewMode) {
    case vmEchoList:
    case vmNetmailList:
      MarkSelected(app, esDeleted);
      break;
    case vmEchoMessage:
      // The viewer shows the echo list's current row, so that list's index is used, not one for
      // the viewer's own mode.
      echo::MarkEntry(state, state.CurrentRow[vmEchoList], esDeleted);
      GotoNextReply(app);
      break;
    case vmNetmailMessage:
      DeleteShownNetmail(app);
      break;
    default:
      break;
  }
}

void UnmarkAll(ReaderApp& app) {
  ReaderState& state = app.state();
  const uint16_t mode = state.ViewMode;
  if (mode != vmEchoList && mode != vmNetmailList) return;
  // The second bound keeps the index below kMaxEntries even when RowCount is larger.
  for (int i = 0; i < state.RowCount[mode] && i < kMaxEntries; ++i) {
    echo::MarkEntry(state, i, esUnread);
  }
  app.RedrawList(mode);
}

}  // namespace reader
