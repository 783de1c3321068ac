/*
 * Moves the reader between the area list, an area's message list and the message view. Each step
 * sets the view mode, has the rows or lines prepared in the shared ReaderState, and opens or
 * disposes that level's window. The list window stays open under the message view, so closing a
 * message or jumping along a reply chain works on the rows already scanned.
 */
#include "reader/app/echo/echo_screens.h"

#include "platform/tv/window.h"
#include "reader/app/list_write_back.h"
#include "reader/app/reader_app.h"
#include "reader/echo/base_access.h"
#include "reader/echo/header_scan.h"
#include "reader/echo/list_navigation.h"
#include "reader/echo/message_rows.h"
#include "reader/echo/row_sorter.h"
#include "reader/hudson/list_state_writer.h"

namespace reader {
namespace {

// The returned test asks the app afresh on each call and holds it by reference, so it must not
// outlive the app.
echo::LowMemoryTest LowMemoryOf(ReaderApp& app) {
  return [&app] { return app.LowMemory(); };
}

// Disposes the message window and frees its lines and control lines.
void ReleaseMessage(ReaderApp& app) {
  // The window goes before the lines it shows are freed. The view mode is left to the callers.
  app.DisposeViewWindow(vmEchoMessage);
  hudson::WriteBackListStates(app.state(), app.base(), app.progress(), true);
  hudson::FreeControlLines(app.state());
}

void GotoReply(ReaderApp& app, echo::ReplyDirection direction) {
  ReaderState& state = app.state();
  const hudson::MessageHeader& shown = app.current_header();
  const uint16_t link = direction == echo::ReplyDirection::kNext ? shown.NextReply : shown.PrevReply;
  // The link and its row are looked up while the message is still open; nothing after the release
  // reads the header.
  std::optional<int> target = echo::FindReplyTarget(state, link);
  ReleaseMessage(app);
  ListScroller* list = app.ListViewer(vmEchoList);
  // Without a target the jump ends like a closed message: from row 3 the cursor goes on to row 4.
  if (!target || list == nullptr) {
    app.SetViewMode(vmEchoList);
    app.AdvanceRow(vmEchoList);
    return;
  }
  // The list stays covered by the message, so the jump places it exactly;
  // the cursor rule applies when the list is back on screen.
  list->Place(echo::ReplyJumpPosition(*target, list->extent(), direction));
  // ShowMessage takes no row, so the list must already be placed on the target.
  ShowMessage(app);
}

}  // namespace

void OpenArea(ReaderApp& app, EmptyList empty) {
  ReaderState& state = app.state();
  app.SetViewMode(vmEchoList);
  echo::ScanResult scan =
      echo::ScanArea(state, app.base(), app.progress(), LowMemoryOf(app), app.reporter());
  if (scan.outcome == echo::ScanOutcome::kOutOfMemory) {
    // No window has been opened yet, so restoring the mode is enough.
    app.SetViewMode(vmAreaList);
    return;
  }
  // The mode was entered before the scan knew the rows: its commands follow them now.
  app.SetViewMode(vmEchoList);
  const bool empty_area = scan.outcome == echo::ScanOutcome::kEmpty;
  if (empty_area) {
    app.reporter().Warning(echo::NoMessagesText());
    if (empty == EmptyList::kClose) {
      app.SetViewMode(vmAreaList);
      return;
    }
  } else {
    (void)echo::SortRows(state, vmEchoList, app.progress(), LowMemoryOf(app), app.reporter());
  }
  state.CurrentRow[vmEchoList] = 0;
  app.OpenViewWindow(vmEchoList, echo::MessageListTitle(scan.count), hcEchoList, tv::wfZoom);
  // An empty list opened with kOpen has its window by now, but gets no further boxes.
  if (empty_area) return;
  if (scan.truncated) app.reporter().Information(echo::TruncatedAreaText(scan.found));
  if (state.Config.AreaStatistics) app.reporter().Information(echo::StatisticsText(scan.statistics));
}

void LeaveList(ReaderApp& app) {
  ReaderState& state = app.state();
  app.DisposeViewWindow(vmEchoList);
  if (ListScroller* areas = app.ListViewer(vmAreaList)) areas->InvalidateAreaRows();
  WriteBackLeftList(state, app.base(), app.progress());
  app.SetViewMode(vmAreaList);
  app.RedrawList(vmAreaList);
}

void ShowMessage(ReaderApp& app) {
  ReaderState& state = app.state();
  // With no rows, return before the mode changes, so the empty list stays current.
  if (state.RowCount[vmEchoList] == 0) return;
  app.SetViewMode(vmEchoMessage);
  echo::ShownEchoMessage shown = echo::PrepareShownMessage(state, app.base(), app.reporter());
  // GotoReply later takes the reply links from this copy.
  app.current_header() = shown.header;
  app.OpenViewWindow(vmEchoMessage, shown.shown.title, hcEchoMessage, tv::wfZoom);
}

void CloseMessage(ReaderApp& app) {
  ReleaseMessage(app);
  app.SetViewMode(vmEchoList);
  // Advance before the redraw, so that the list is drawn with its new cursor row.
  app.AdvanceRow(vmEchoList);
  app.RedrawList(vmEchoList);
}

void GotoNextReply(ReaderApp& app) { GotoReply(app, echo::ReplyDirection::kNext); }
void GotoPrevReply(ReaderApp& app) { GotoReply(app, echo::ReplyDirection::kPrevious); }

void SortOpenList(ReaderApp& app) {
  ReaderState& state = app.state();
  const uint16_t mode = state.ViewMode;
  // In the message view this returns too, leaving the rows underneath in their order.
  if (mode != vmEchoList && mode != vmNetmailList) return;
  (void)echo::SortRows(state, mode, app.progress(), LowMemoryOf(app), app.reporter());
  state.CurrentRow[mode] = 0;
  // Back to the top too, so that the first row is the one selected.
  if (ListScroller* list = app.ListViewer(mode)) list->Place({0, 0});
}

}  // namespace reader
