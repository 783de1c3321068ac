/*
 * Builds the running application and takes it down again. The constructor sets up the screen, then
 * Start loads the configuration, counts the boards and opens the area list. From then on
 * HandleEvent routes commands through the route table and a few broadcasts to the screens that
 * open areas and messages. state_.ViewMode ties the parts together: it selects the enabled
 * commands, indexes the row counts and windows, and tells Shutdown which levels are still open.
 * Shutdown writes the lists back while the base is open and closes it only after that.
 */
#include "reader/app/reader_app.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/os/file_lookup.h"
#include "platform/os/memory.h"
#include "platform/tv/desktop.h"
#include "platform/tv/gadgets.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"
#include "reader/app/about_dialog.h"
#include "reader/app/command_dispatch.h"
#include "reader/app/command_sets.h"
#include "reader/app/echo/echo_screens.h"
#include "reader/app/external_programs.h"
#include "reader/app/list_write_back.h"
#include "reader/app/menu_tables.h"
#include "reader/app/netmail/netmail_screens.h"
#include "reader/compose/work_file.h"
#include "reader/config/reader_configuration.h"
#include "reader/echo/base_access.h"
#include "reader/hudson/list_state_writer.h"

namespace reader {
namespace {

// Recurses for nested menus. The submenu test comes first, so an entry with children becomes a
// submenu whatever IsSeparator would say of it.
tv::MenuItem ToMenuItem(const MenuEntry& entry) {
  if (!entry.submenu.empty()) {
    std::vector<tv::MenuItem> items;
    for (const MenuEntry& e : entry.submenu) items.push_back(ToMenuItem(e));
    return tv::MenuItem::Submenu(entry.text, std::move(items));
  }
  if (entry.IsSeparator()) return tv::MenuItem::Separator();
  return tv::MenuItem::Item(entry.text, entry.command, entry.key, entry.key_text);
}

tv::CommandSet CommandSetOf(std::span<const uint16_t> commands) {
  tv::CommandSet set;
  for (uint16_t c : commands) set.Enable(c);
  return set;
}

}  // namespace

ReaderApp::ReaderApp(tv::Terminal& terminal, os::Clock& clock, os::ProcessRunner& runner,
                     std::string directory)
    : Program(terminal, clock),
      runner_(runner),
      directory_(std::move(directory)),
      reporter_(*this),
      base_reporter_(reporter_),
      progress_(*this),
      base_(std::make_unique<hudson::MessageBase>(base_reporter_)),
      palettes_(colors::DefaultPalettes()) {
  state_.ViewMode = vmAreaList;
  // Called from this constructor's body, so virtual calls made in it reach ReaderApp's overrides.
  // From the base class constructor they would not.
  Initialize();
  Start();
}

ReaderApp::~ReaderApp() { Shutdown(); }

void ReaderApp::Start() {
  state_.CurrentRow[vmAreaList] = state_.CurrentRow[vmEchoList] =
      state_.CurrentRow[vmEchoMessage] = 0;
  state_.RowCount[vmAreaList] = 0;
  config::BaseHooks hooks{[this](const std::string& dir) { base_->Open(dir); },
                          [this](int board) { return base_->ActiveCount(board); }};
  base::Status loaded = config::LoadReaderConfiguration(directory_, state_, hooks);
  // Returning here leaves ready_ false and no list window open. Shutdown then skips the unwinding
  // but still closes the base.
  if (!loaded.ok()) {
    configuration_failure_ = loaded.code();
    reporter_.Error(loaded.message());
    return;
  }
  for (int slot = 1; slot <= kMaxAreas; ++slot) {
    AreaRecord& a = state_.AreaTable[slot];
    a.ReadCount = a.UnreadCount = a.DeletedCount = a.ForMeCount = 0;
  }
  echo::CountBoards(state_, *base_);
  state_.SearchRow = 0;

  SetViewMode(vmAreaList);
  OpenViewWindow(vmAreaList, "Available Echo-areas", hcAreaList, 0);

  heap_view_ = Insert(std::make_unique<tv::HeapView>(tv::HeapViewBounds(GetExtent()),
                                            [] { return os::BytesInUse(); }));
  clock_view_ = Insert(std::make_unique<tv::ClockView>(tv::ClockViewBounds(GetExtent()), clock()));

  state_.SearchActive = false;
  state_.SortKey = kSortKeySubject;
  // Set only once the area list window exists, because Shutdown takes it to mean that there are
  // levels to unwind.
  ready_ = true;
  RunAboutDialog(*this);
}

void ReaderApp::Shutdown() {
  if (shut_down_) return;
  // Set before the work starts, so a call made while the shutdown is under way returns at once.
  shut_down_ = true;
  if (ready_) {
    // These are separate ifs, not an else chain: each block sets ViewMode to the level above,
    // which the next one then matches. From vmNetmailMessage the mode goes to vmNetmailList, then
    // vmAreaList; the two echo blocks are passed over. Changing their order would leave a level
    // open.
    if (state_.ViewMode == vmNetmailMessage) {
      hudson::FreeControlLines(state_);
      DisposeViewWindow(vmNetmailMessage);
      hudson::WriteBackListStates(state_, *base_, progress_, true);
      state_.ViewMode = vmNetmailList;
    }
    if (state_.ViewMode == vmNetmailList) {
      WriteBackLeftList(state_, *base_, progress_);
      DisposeViewWindow(vmNetmailList);
      state_.ViewMode = vmAreaList;
      RedrawList(vmAreaList);
    }
    if (state_.ViewMode == vmEchoMessage) {
      hudson::WriteBackListStates(state_, *base_, progress_, true);
      hudson::FreeControlLines(state_);
      DisposeViewWindow(vmEchoMessage);
      state_.ViewMode = vmEchoList;
    }
    if (state_.ViewMode == vmEchoList) {
      WriteBackLeftList(state_, *base_, progress_);
      DisposeViewWindow(vmEchoList);
      state_.ViewMode = vmAreaList;
      RedrawList(vmAreaList);
    }
    hudson::WriteBackListStates(state_, *base_, progress_, true);
    DisposeViewWindow(vmAreaList);
    if (state_.MessagesPosted) {
      // Replaces the list's command set with the box's own answers before the question is shown.
      SetCommands(tv::CommandSet{tv::cmCancel, tv::cmYes, tv::cmNo});
      uint16_t answer = reporter_.Show(
          BoxKind::kConfirmation,
          "\x03One or more messages are posted.\r\x03Scan the messagebase now?",
          BoxButtons::kYesNo);
      if (answer == tv::cmYes) RunScanProgram(*this);
    }
  }
  // The member is nulled before Remove runs, so Idle's null check keeps it from updating a view
  // that has gone.
  if (heap_view_ != nullptr) Remove(std::exchange(heap_view_, nullptr));
  if (clock_view_ != nullptr) Remove(std::exchange(clock_view_, nullptr));
  base_->Close();
  if (fatal_file_error_ == 0) RemoveWorkFiles();
}

void ReaderApp::NoteMissingProgram(MissingProgram missing) {
  // Program and folder are compared together, so one program missing in two folders gives two
  // entries.
  if (std::find(missing_programs_.begin(), missing_programs_.end(), missing) ==
      missing_programs_.end()) {
    missing_programs_.push_back(std::move(missing));
  }
}

void ReaderApp::RemoveWorkFiles() {
  for (const char* name : {compose::kBodyFileName, compose::kControlFileName}) {
    std::string path = os::JoinPath(directory_, name);
    if (::access(path.c_str(), F_OK) == 0) ::unlink(path.c_str());
  }
}

// A setting outside the array falls back to apColor, by the same rule as in GetPalette. The
// reference is to the application's own palette, so changes made through it show in what
// GetPalette returns next.
colors::Palette& ReaderApp::palette() {
  int setting = app_palette();
  if (setting < 0 || setting >= static_cast<int>(palettes_.size())) setting = tv::apColor;
  return palettes_[setting];
}

tv::PaletteView ReaderApp::GetPalette() const {
  int setting = app_palette();
  if (setting < 0 || setting >= static_cast<int>(palettes_.size())) setting = tv::apColor;
  return palettes_[setting];
}

void ReaderApp::SetViewMode(uint16_t mode) {
  state_.ViewMode = mode;
  SetCommands(CommandSetOf(EnabledCommands(mode, state_.RowCount[mode])));
}

// Null while the mode has no window, which the callers below test for.
ListScroller* ReaderApp::ListViewer(uint16_t mode) const {
  return view_windows_[mode] != nullptr ? view_windows_[mode]->scroller() : nullptr;
}

ListWindow* ReaderApp::OpenViewWindow(uint16_t mode, std::string title, uint16_t help_context,
                                      uint8_t window_flags) {
  tv::Rect area = desktop()->GetExtent();
  auto window = std::make_unique<ListWindow>(area, std::move(title), 0, state_, mode);
  window->SetFlags(window_flags);
  window->SetHelpCtx(help_context);
  // The desktop holds the window and the array keeps a bare pointer to it. Opening a mode again
  // overwrites that pointer, so the earlier window has to be disposed of first.
  view_windows_[mode] = desktop()->Insert(std::move(window));
  view_windows_[mode]->Focus();
  return view_windows_[mode];
}

void ReaderApp::DisposeViewWindow(uint16_t mode) {
  ListWindow* window = view_windows_[mode];
  if (window == nullptr) return;
  // Cleared before the removal, so a lookup made meanwhile finds null and not a window being taken
  // down.
  view_windows_[mode] = nullptr;
  Dispose(desktop()->Remove(window));
}

void ReaderApp::AdvanceRow(uint16_t mode) {
  if (ListScroller* v = ListViewer(mode)) v->MoveCursor(echo::MoveDown(v->position(), v->extent()));
}

void ReaderApp::RedrawList(uint16_t mode) {
  if (ListScroller* v = ListViewer(mode)) v->DrawView();
}

// A command is cleared whether or not a route was found, so it goes no further. A broadcast is
// cleared only by the cases that handle it, and other events go straight to the base class.
void ReaderApp::HandleEvent(tv::Event& event) {
  if (event.what == tv::evCommand) {
    DispatchCommand(event);
    ClearEvent(event);
    return;
  }
  if (event.what == tv::evBroadcast) {
    DispatchBroadcast(event);
    return;
  }
  Program::HandleEvent(event);
}

void ReaderApp::DispatchCommand(tv::Event& event) {
  if (const CommandRoute* route = FindCommandRoute(event.command)) {
    RunCommandRoute(*this, *route);
    return;
  }
  Program::HandleEvent(event);
}

void ReaderApp::DispatchBroadcast(tv::Event& event) {
  switch (event.command) {
    case cmOpenArea:
      OpenArea(*this, EmptyList::kOpen);
      break;
    case cmOpenEchoMessage:
      ShowMessage(*this);
      break;
    case cmOpenNetmailMessage:
      ShowNetmail(*this);
      break;
    case cmNextRow:
      AdvanceRow(state_.ViewMode);
      break;
    // Returns past the ClearEvent below, so an unknown broadcast is left as the base class leaves
    // it.
    default:
      Program::HandleEvent(event);
      return;
  }
  ClearEvent(event);
}

void ReaderApp::Idle() {
  Program::Idle();
  // Both views are null until Start has inserted them, and stay so when the configuration could
  // not be loaded.
  if (heap_view_ != nullptr) heap_view_->Update();
  if (clock_view_ != nullptr) clock_view_->Update();
}

// Narrows the bounds to their top row; b is exclusive, so rows 0 to 25 become 0 to 1.
std::unique_ptr<tv::MenuBar> ReaderApp::InitMenuBar(tv::Rect bounds) {
  bounds.b.y = bounds.a.y + 1;
  std::vector<tv::MenuItem> menus;
  for (const MenuEntry& e : MenuBarTable()) menus.push_back(ToMenuItem(e));
  return std::make_unique<tv::MenuBar>(bounds, std::move(menus));
}

// Keeps only the bottom row: with b.y at 25, a.y becomes 24. The definitions keep the table's
// order.
std::unique_ptr<tv::StatusLine> ReaderApp::InitStatusLine(tv::Rect bounds) {
  bounds.a.y = bounds.b.y - 1;
  std::vector<tv::StatusDef> defs;
  for (const StatusDefinition& d : StatusLineTable()) {
    tv::StatusDef def{d.min_context, d.max_context, {}};
    for (const StatusEntry& e : d.entries) def.items.push_back({e.text, e.key, e.command});
    defs.push_back(std::move(def));
  }
  return std::make_unique<tv::StatusLine>(bounds, std::move(defs));
}

}  // namespace reader
