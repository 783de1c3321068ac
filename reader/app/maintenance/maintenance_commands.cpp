#include "reader/app/maintenance/maintenance_commands.h"

#include <optional>

#include "platform/tv/commands.h"
#include "reader/app/echo/echo_screens.h"
#include "reader/app/maintenance/delete_global_dialog.h"
#include "reader/app/netmail/netmail_screens.h"
#include "reader/app/reader_app.h"
#include "reader/echo/base_access.h"
#include "reader/echo/board_counts.h"
#include "reader/hudson/maintenance.h"

namespace reader {
namespace {

constexpr const char* kNetmailPurgeQuestion =
    "\x03This is the netmail-area with a lot of private or important messages. Press OK if you "
    "want to purge all the messages you've read?";

void Purge(ReaderApp& app, hudson::PurgeKind kind, bool rebuild) {
  ReaderState& state = app.state();
  const uint16_t mode = state.ViewMode;
  if (mode != vmEchoList && mode != vmNetmailList) return;
  if (state.RowCount[mode] == 0) return;
  const int board = echo::OpenAreaCounterSlot(state);
  if (!hudson::PurgeList(state, app.base(), app.progress(), app.reporter(), kind)) return;
  app.DisposeViewWindow(mode);
  if (mode == vmEchoList) {
    // The marks moved the counters as they were set, but a removed read
    // message now counts as deleted, as the start-up count has it.
    echo::CountBoard(state, app.base(), static_cast<uint8_t>(board));
    // When nothing is left the area list comes back: with fresh counts.
    if (ListScroller* areas = app.ListViewer(vmAreaList)) areas->InvalidateAreaRows();
    OpenArea(app, EmptyList::kClose);
    if (state.ViewMode == vmAreaList) app.RedrawList(vmAreaList);
    return;
  }
  // Closing the netmail list purges without building it again; its caller
  // goes back to the area list.
  if (!rebuild) return;
  ScanNetmailFolder(app, EmptyList::kClose);
  if (state.ViewMode == vmAreaList) app.RedrawList(vmAreaList);
}

}  // namespace

void PurgeDeleted(ReaderApp& app, bool rebuild) {
  Purge(app, hudson::PurgeKind::kDeleted, rebuild);
}

void PurgeReadDeleted(ReaderApp& app) {
  // The && keeps the question to the netmail list; in other modes the reporter is not called. Any
  // answer but OK returns before the purge starts.
  if (app.state().ViewMode == vmNetmailList &&
      app.reporter().Show(BoxKind::kConfirmation, kNetmailPurgeQuestion, BoxButtons::kOkCancel) !=
          tv::cmOK) {
    return;
  }
  Purge(app, hudson::PurgeKind::kReadAndDeleted, true);
}

void DeleteGlobal(ReaderApp& app) {
  std::optional<hudson::GlobalCriteria> criteria = RunDeleteGlobalDialog(app);
  if (!criteria) return;
  ReaderState& state = app.state();
  (void)hudson::MarkGlobal(state, state.ViewMode, *criteria);
  app.RedrawList(state.ViewMode);
}

}  // namespace reader
