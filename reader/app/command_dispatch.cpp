/*
 * Connects command numbers to the functions that carry them out. A caller looks a command up with
 * FindCommandRoute and, if it gets a route, hands it to RunCommandRoute, which calls the handler
 * or tells the user that the function is not available. Handlers take only the ReaderApp, so the
 * small functions here fetch the state, palette or reporter from it for functions that need them,
 * or choose by the view that is open.
 */
#include "reader/app/command_dispatch.h"

#include <algorithm>

#include "platform/tv/commands.h"
#include "reader/app/about_dialog.h"
#include "reader/app/choose_aka_dialog.h"
#include "reader/app/color_commands.h"
#include "reader/app/compose/echo_writing.h"
#include "reader/app/compose/message_to_file.h"
#include "reader/app/compose/notes_dialog.h"
#include "reader/app/echo/echo_screens.h"
#include "reader/app/echo/search_commands.h"
#include "reader/app/external_programs.h"
#include "reader/app/maintenance/maintenance_commands.h"
#include "reader/app/marking_commands.h"
#include "reader/app/netmail/netmail_screens.h"
#include "reader/app/netmail/netmail_writing.h"
#include "reader/app/origin_dialog.h"
#include "reader/app/reader_app.h"
#include "reader/app/system_info_dialog.h"
#include "reader/common/commands.h"

namespace reader {
namespace {

// One command closes whatever is open, so the view mode decides which function does it. In a mode
// not named here the command does nothing.
void CloseView(ReaderApp& app) {
  switch (app.state().ViewMode) {
    case vmEchoList:
      LeaveList(app);
      break;
    case vmEchoMessage:
      CloseMessage(app);
      break;
    case vmNetmailList:
      LeaveNetmailList(app);
      break;
    case vmNetmailMessage:
      CloseNetmail(app);
      break;
    default:
      break;
  }
}

void SortBy(ReaderApp& app, uint8_t key) {
  // Set before the call, because SortOpenList is given no key of its own.
  app.state().SortKey = key;
  SortOpenList(app);
}

void About(ReaderApp& app) { RunAboutDialog(app); }
void SystemInfo(ReaderApp& app) { RunSystemInfoDialog(app, CurrentSystemFigures()); }
void ChooseAka(ReaderApp& app) { RunChooseAkaDialog(app, app.state()); }
void Origin(ReaderApp& app) { RunOriginDialog(app, app.state()); }
void ChangeColorsCommand(ReaderApp& app) { ChangeColors(app, app.palette()); }
void SaveColors(ReaderApp& app) { SaveColorsCommand(app.palette(), app.reporter()); }
// The app is passed twice over, once for its palette and once as the program to redraw.
void LoadColors(ReaderApp& app) { LoadColorsCommand(app.palette(), app, app.reporter()); }
// The netmail viewer offers Forward too, but a forward is posted into the
// open echo area and its list, neither of which is open there.
void Forward(ReaderApp& app) {
  // In any view but the echomail message the user gets the notice and nothing is forwarded.
  if (app.state().ViewMode != vmEchoMessage) {
    app.reporter().Information("\x03Only echomail messages can be forwarded.");
    return;
  }
  ForwardEchoMessage(app);
}
void ToggleHidden(ReaderApp& app) { app.state().ShowHidden = !app.state().ShowHidden; }

// The lambdas supply an extra argument or drop a result, so that these functions fit the handler's
// form too. They capture nothing and take what they need from the app when the command runs: the
// netmail to reply to is the one current at that moment, not when the table was built.
constexpr CommandRoute kRoutes[] = {
    {cmCloseView, CloseView},
    {cmUnmarkAll, UnmarkAll},
    {cmMarkRead, MarkRead},
    {cmUnmark, Unmark},
    {cmSearchText, SearchText},
    {cmChooseAka, ChooseAka},
    {cmSearchNext, SearchNext},
    {cmPurgeDeleted, [](ReaderApp& app) { PurgeDeleted(app, true); }},
    {cmMsgToFile, MessageToFile},
    {cmPurgeReadDeleted, PurgeReadDeleted},
    {cmMarkDeleted, MarkDeleted},
    {cmAbout, About},
    {cmSystemInfo, SystemInfo},
    {cmNextReply, GotoNextReply},
    {cmPrevReply, GotoPrevReply},
    {cmSortNumber, [](ReaderApp& app) { SortBy(app, kSortKeyNumber); }},
    {cmSortFrom, [](ReaderApp& app) { SortBy(app, kSortKeyFrom); }},
    {cmSortDate, [](ReaderApp& app) { SortBy(app, kSortKeyDate); }},
    {cmSortSubject, [](ReaderApp& app) { SortBy(app, kSortKeySubject); }},
    {cmNewEchoMessage, NewEchoMessage},
    {cmEchoReply, ReplyEchoMessage},
    {cmOrigin, Origin},
    {cmShowNotes, ShowNotes},
    {cmToss, RunTossProgram},
    {cmScan, RunScanProgram},
    {cmPack, RunPackProgram},
    {cmLink, RunLinkProgram},
    {cmDeleteGlobal, DeleteGlobal},
    {cmChangeColors, ChangeColorsCommand},
    {cmNetmail, [](ReaderApp& app) { ScanNetmailFolder(app, EmptyList::kOpen); }},
    {cmNextNetmail, [](ReaderApp& app) { (void)FollowNextReply(app); }},
    {cmPrevNetmail, [](ReaderApp& app) { (void)FollowReplyTo(app); }},
    {cmNewNetmail, NewNetmail},
    {cmNetmailReply, [](ReaderApp& app) { ReplyNetmail(app, app.current_netmail()); }},
    {cmReplyByNetmail, ReplyByNetmail},
    {cmForward, Forward},
    {cmLoadColors, LoadColors},
    {cmSaveColors, SaveColors},
    {cmEditMessage, EditEchoMessage},
    {cmShowHidden, ToggleHidden},
    {tv::cmDosShell, RunDosShell},
};

}  // namespace

std::span<const CommandRoute> CommandRoutes() { return kRoutes; }

// Searches from the top, so if a command stood in the table twice the first entry would win. An
// unknown command gives null, which the caller must test before using RunCommandRoute. The pointer
// leads into the constant table and stays valid.
const CommandRoute* FindCommandRoute(uint16_t command) {
  auto it = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                         [command](const CommandRoute& r) { return r.command == command; });
  return it == std::end(kRoutes) ? nullptr : &*it;
}

void RunCommandRoute(ReaderApp& app, const CommandRoute& route) {
  // A route without a handler is still a known command; its text then names the function in the
  // notice.
  if (route.handler != nullptr) {
    route.handler(app);
  } else {
    app.reporter().Information(NotAvailableText(route.unavailable));
  }
}

// The name must not be null, as it is appended to a string. "Search" gives the centring byte 03h
// and then "Search is not available in this version."
std::string NotAvailableText(const char* function) {
  return std::string("\x03") + function + " is not available in this version.";
}

}  // namespace reader
