/*
 * Moves the reader between the area list, the netmail list and the netmail viewer.
 * ScanNetmailFolder fills the rows and opens the list, ShowNetmail opens the row under its cursor,
 * and the other functions step back, along a reply chain, or out. They share ReaderState: the view
 * mode, the current row and row count of each level, and the marks in EntryStates. CloseNetmail
 * and the chain jumps both go through ReleaseNetmail, which must run before another message is
 * opened.
 */
#include "reader/app/netmail/netmail_screens.h"

#include "platform/tv/window.h"
#include "reader/app/maintenance/maintenance_commands.h"
#include "reader/app/netmail/netmail_writing.h"
#include "reader/app/reader_app.h"
#include "reader/echo/list_navigation.h"
#include "reader/echo/message_rows.h"
#include "reader/echo/row_sorter.h"
#include "reader/hudson/list_state_writer.h"
#include "reader/netmail/netmail_scan.h"
#include "reader/netmail/shown_netmail.h"

namespace reader {
namespace {

// Disposes the viewer's window and frees its lines and control lines.
void ReleaseNetmail(ReaderApp& app) {
  app.DisposeViewWindow(vmNetmailMessage);
  // Marks are written back at each release, while files marked deleted wait for PurgeDeleted in
  // LeaveNetmailList.
  hudson::WriteBackListStates(app.state(), app.base(), app.progress(), true);
  hudson::FreeControlLines(app.state());
}

// Looks up the shown header's link among the list rows and returns before releasing anything when
// there is no such row, so the viewer stays as it was. In a chain 2 <- 3 <- 4, kNext on message 3
// reads link 4, moves the list cursor to that row and lets ShowNetmail open it.
bool FollowChain(ReaderApp& app, echo::ReplyDirection direction) {
  ReaderState& state = app.state();
  const netmail::MsgFileHeader& shown = app.current_netmail();
  const uint16_t link = direction == echo::ReplyDirection::kNext ? shown.NextReply : shown.ReplyTo;
  std::optional<int> target = echo::FindReplyTarget(state, link, vmNetmailList);
  ListScroller* list = app.ListViewer(vmNetmailList);
  if (!target || list == nullptr) return false;
  ReleaseNetmail(app);
  list->Place(echo::ReplyJumpPosition(*target, list->extent(), direction));
  ShowNetmail(app);
  return true;
}

void UpdateListTitle(ReaderApp& app) {
  if (ListWindow* window = app.ViewWindow(vmNetmailList)) {
    window->SetTitle(echo::MessageListTitle(app.state().RowCount[vmNetmailList]));
  }
}

}  // namespace

void ScanNetmailFolder(ReaderApp& app, EmptyList empty) {
  ReaderState& state = app.state();
  app.SetViewMode(vmNetmailList);
  const netmail::NetmailScan scan = netmail::ScanNetmailRows(state);
  // The mode was entered before the scan knew the rows: its commands follow them now.
  app.SetViewMode(vmNetmailList);
  if (scan.count == 0) {
    app.reporter().Warning(netmail::NoNetmailText());
    // No list window is open yet, so setting the mode back is all there is to undo.
    if (empty == EmptyList::kClose) {
      app.SetViewMode(vmAreaList);
      return;
    }
  } else {
    (void)echo::SortRows(
        state, vmNetmailList, app.progress(), [&app] { return app.LowMemory(); }, app.reporter());
  }
  // A row left from an earlier visit could lie beyond the new count.
  state.CurrentRow[vmNetmailList] = 0;
  app.OpenViewWindow(vmNetmailList, echo::MessageListTitle(scan.count), hcNetmailList, tv::wfZoom);
  if (scan.truncated) app.reporter().Information(netmail::TruncatedFolderText(scan.found));
}

void ShowNetmail(ReaderApp& app) {
  ReaderState& state = app.state();
  if (state.RowCount[vmNetmailList] == 0) return;
  app.SetViewMode(vmNetmailMessage);
  netmail::ShownNetmail shown = netmail::PrepareShownNetmail(state, app.reporter());
  // The viewer mode was already entered, so a message that cannot be opened has to take it back.
  if (!shown.opened) {
    state.RowCount[vmNetmailMessage] = 0;
    app.SetViewMode(vmNetmailList);
    return;
  }
  // FollowChain reads its links from this header, so it must belong to the message on screen.
  app.current_netmail() = shown.header;
  app.OpenViewWindow(vmNetmailMessage, shown.title, hcNetmailMessage, tv::wfZoom);
  if (shown.receipt_wanted) SendReceipt(app, shown.header);
}

void CloseNetmail(ReaderApp& app) {
  ReleaseNetmail(app);
  app.SetViewMode(vmNetmailList);
  app.AdvanceRow(vmNetmailList);
  app.RedrawList(vmNetmailList);
}

void LeaveNetmailList(ReaderApp& app) {
  PurgeDeleted(app, false);
  app.DisposeViewWindow(vmNetmailList);
  app.SetViewMode(vmAreaList);
  app.RedrawList(vmAreaList);
}

bool FollowReplyTo(ReaderApp& app) { return FollowChain(app, echo::ReplyDirection::kPrevious); }
bool FollowNextReply(ReaderApp& app) { return FollowChain(app, echo::ReplyDirection::kNext); }

void DeleteShownNetmail(ReaderApp& app) {
  ReaderState& state = app.state();
  EntryState& entry =
      state.EntryStates[std::min<int>(state.CurrentRow[vmNetmailList], kMaxEntries - 1)];
  entry.State = esDeleted;
  entry.Changed = true;
  // A successful jump has already released the viewer; closing as well would release it twice.
  if (!FollowNextReply(app)) CloseNetmail(app);
}

void AddNetmailRow(ReaderApp& app, uint16_t number) {
  ListScroller* list = app.ListViewer(vmNetmailList);
  if (list == nullptr) return;
  std::optional<int> row = netmail::AppendNetmailRow(app.state(), number);
  if (!row) return;
  // The limit must cover the new row before the cursor can go there: a fifth message is row 4 and
  // needs a limit of 5.
  list->SetRowLimit(app.state().RowCount[vmNetmailList]);
  list->MoveCursor({*row, list->position().top});
  UpdateListTitle(app);
  // The first row of an empty list enables its row commands.
  if (app.state().ViewMode == vmNetmailList) app.SetViewMode(vmNetmailList);
}

}  // namespace reader
