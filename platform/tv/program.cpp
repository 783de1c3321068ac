/*
 * Turns terminal input into events for the view tree, and changes in the tree into frames on the
 * terminal. GetEvent drives both: it frees disposed views and hands out queued events, and only
 * when none is queued does it broadcast a command change, call Flush and wait for input. Flush
 * compares the frame state with what was last presented, so a call with nothing new sends nothing.
 * The desktop, status line and menu bar can each be absent, so their pointers are tested before
 * use.
 */
#include "platform/tv/program.h"

#include <algorithm>

#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"
#include "platform/tv/text.h"

namespace tv {

// Builds no child views: a virtual call from this constructor would reach Program's own Init*
// functions, not a derived class's.
Program::Program(Terminal& terminal, os::Clock& clock)
    : Group(Rect(0, 0, terminal.Size().columns, terminal.Size().rows)),
      terminal_(terminal),
      clock_(clock) {
  state_ = sfVisible | sfSelected | sfFocused | sfActive;
}

// Destroys the waiting views while the Program members they might still use are alive.
Program::~Program() { disposed_.clear(); }

void Program::Initialize() {
  if (initialized_) return;
  // Set before the views are built, so that a nested call through Flush, GetEvent or ExecView
  // returns at once instead of building them twice.
  initialized_ = true;
  const Rect r = GetExtent();
  if (auto d = InitDesktop(r)) desktop_ = Insert(std::move(d));
  if (auto s = InitStatusLine(r)) status_line_ = Insert(std::move(s));
  if (auto m = InitMenuBar(r)) menu_bar_ = Insert(std::move(m));
  if (desktop_ != nullptr) desktop_->Select();
}

std::unique_ptr<StatusLine> Program::InitStatusLine(Rect bounds) {
  // `b` is exclusive: on a 25-line screen this leaves row 24 alone, while the desktop gets rows 1
  // to 23.
  bounds.a.y = bounds.b.y - 1;
  std::vector<StatusDef> defs;
  defs.push_back(StatusDef{0,
                           0xFFFF,
                           {{"~Alt-X~ Exit", kbAltX, cmQuit},
                            {"", kbF10, cmMenu},
                            {"", kbAltF3, cmClose},
                            {"", kbF5, cmZoom}}});
  return std::make_unique<StatusLine>(bounds, std::move(defs));
}

std::unique_ptr<MenuBar> Program::InitMenuBar(Rect bounds) {
  bounds.b.y = bounds.a.y + 1;
  return std::make_unique<MenuBar>(bounds, std::vector<MenuItem>{});
}

std::unique_ptr<Desktop> Program::InitDesktop(Rect bounds) {
  bounds.a.y += 1;
  bounds.b.y -= 1;
  return std::make_unique<Desktop>(bounds);
}

void Program::Run() {
  Initialize();
  SetState(sfModal, true);
  Execute();
  SetState(sfModal, false);
  // The loop flushes only before it waits for input, so this shows what the last event changed.
  Flush();
}

uint16_t Program::ExecView(View& view) {
  Initialize();
  // A refused view looks to the caller like a cancelled one, which also keeps ExecuteDialog from
  // overwriting its data.
  if (!ValidView(view)) return cmCancel;
  return desktop_ != nullptr ? desktop_->ExecView(view) : Group::ExecView(view);
}

uint16_t Program::ExecuteDialog(Dialog& dialog, DataRecord* data) {
  if (data != nullptr) (void)dialog.SetAllData(*data);
  const uint16_t result = ExecView(dialog);
  if (data != nullptr && result != cmCancel) *data = dialog.GetAllData();
  return result;
}

bool Program::ValidView(View& view) {
  if (LowMemory()) {
    OutOfMemory();
    return false;
  }
  return view.Valid(cmValid);
}

void Program::PutEvent(const Event& event) { pending_.push_back(event); }

// For example, a view disposed at depth 2 survives a request from a loop at depth 3 and goes when
// a loop at depth 2 or 1 asks.
void Program::FreeDisposed() {
  // A view disposed at loop depth d had its handler called from a loop of
  // depth d or deeper; once a loop of depth <= d asks for the next event,
  // that handler has returned.
  disposed_.erase(std::remove_if(disposed_.begin(), disposed_.end(),
                                 [this](const Disposed& d) { return d.depth >= loop_depth_; }),
                  disposed_.end());
}

void Program::Dispose(std::unique_ptr<View> view) {
  if (view) disposed_.push_back(Disposed{std::move(view), loop_depth_});
}

void Program::GetEvent(Event& event) {
  Initialize();
  FreeDisposed();
  event = Event{};
  // Queued events leave in the order they came and skip the status line's key translation below.
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    return;
  }
  if (commands_changed_) {
    // Cleared before the broadcast, so that a handler that changes the commands again gets another
    // broadcast later. Sending it ahead of Flush lets the redraws it causes join this frame.
    commands_changed_ = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
  Flush();
  // From here on the caller gets an empty event without a wait; queued events are still delivered
  // above.
  if (input_ended_) return;

  std::optional<InputEvent> in = terminal_.ReadInput(kPollMs);
  if (!in) {
    const uint64_t now = clock_.MonotonicMs();
    if (mouse_buttons_ != 0 && now >= next_auto_ms_) {
      // Counted from now, not from the time it was due, so a late poll causes no burst. A press at
      // 1000 ms repeats from 1400; if that is noticed at 1430, the next comes from 1530.
      next_auto_ms_ = now + kAutoRepeatMs;
      event.what = evMouseAuto;
      event.where = mouse_where_;
      event.buttons = mouse_buttons_;
      return;
    }
    Idle();
    return;
  }
  switch (in->kind) {
    case InputKind::kKey:
      event = Event::Key(in->key, in->shift_state);
      event.code_point = in->code_point;
      break;
    case InputKind::kMouseDown:
      event.what = evMouseDown;
      event.where = in->position;
      // A press reported without buttons counts as the left one; a zero here would also stop the
      // auto-repeat, which runs while mouse_buttons_ is nonzero.
      event.buttons = in->buttons != 0 ? in->buttons : mbLeftButton;
      event.double_click = in->double_click;
      mouse_buttons_ = event.buttons;
      mouse_where_ = in->position;
      next_auto_ms_ = clock_.MonotonicMs() + kAutoDelayMs;
      break;
    case InputKind::kMouseUp:
      event.what = evMouseUp;
      event.where = in->position;
      mouse_buttons_ = 0;
      mouse_where_ = in->position;
      break;
    case InputKind::kMouseMove:
      event.what = evMouseMove;
      event.where = in->position;
      event.buttons = mouse_buttons_;
      mouse_where_ = in->position;
      break;
    case InputKind::kResize:
      Resize(terminal_.Size());
      return;
    case InputKind::kEndOfInput:
      input_ended_ = true;
      mouse_buttons_ = 0;
      return;
  }
  // The status line turns its keys into commands before any view sees them.
  if (status_line_ != nullptr &&
      (event.what == evKeyDown ||
       (event.what == evMouseDown && TopViewAt(event.where) == status_line_))) {
    status_line_->HandleEvent(event);
  }
}

void Program::HandleEvent(Event& event) {
  if (event.what == evKeyDown) {
    const uint8_t c = AltCharOf(event.key_code);
    if (c >= '1' && c <= '9' && desktop_ != nullptr) {
      // The info pointer carries the window number itself, not an address: Alt-3 sends 3. If no
      // view answers, the key goes on to the group like any other.
      if (Message(desktop_, evBroadcast, cmSelectWindowNum,
                  reinterpret_cast<void*>(static_cast<intptr_t>(c - '0'))) != nullptr) {
        ClearEvent(event);
        return;
      }
    }
  }
  Group::HandleEvent(event);
  // Tested after the views have had the event, so a view that clears cmQuit keeps the program
  // running.
  if (event.what == evCommand && event.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void Program::Idle() {
  if (status_line_ != nullptr) status_line_->Update();
}

void Program::SetCommands(const CommandSet& commands) {
  // An unchanged set causes no broadcast, and several changes before the next GetEvent share one.
  // The four functions below edit a copy so that this comparison still sees the old set.
  if (commands == commands_) return;
  commands_ = commands;
  commands_changed_ = true;
}

void Program::EnableCommands(const CommandSet& commands) {
  CommandSet s = commands_;
  s.Enable(commands);
  SetCommands(s);
}

void Program::DisableCommands(const CommandSet& commands) {
  CommandSet s = commands_;
  s.Disable(commands);
  SetCommands(s);
}

void Program::EnableCommand(uint16_t command) {
  CommandSet s = commands_;
  s.Enable(command);
  SetCommands(s);
}

void Program::DisableCommand(uint16_t command) {
  CommandSet s = commands_;
  s.Disable(command);
  SetCommands(s);
}

PaletteView Program::GetPalette() const { return StandardAppPalette(app_palette_); }

void Program::SetAppPalette(int setting) {
  app_palette_ = setting;
  Redraw();
}

void Program::Redraw() { Group::Redraw(); }

uint16_t Program::CurrentHelpCtx() const {
  if (menu_bar_ != nullptr && menu_bar_->IsOpen()) return menu_bar_->ActiveHelpCtx();
  return GetHelpCtx();
}

View* Program::TopViewAt(Point where) const {
  const auto& v = views();
  // Views later in the list lie in front, so the search runs backwards and the first hit is the
  // topmost.
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    if ((*it)->GetState(sfVisible) && (*it)->GetBounds().Contains(where)) return *it;
  }
  return nullptr;
}

void Program::FindCursor(Point* where, bool* visible, bool* block) const {
  *visible = false;
  *block = false;
  // Follows the current view of each group down to the innermost one; ending at the program itself
  // means that nothing can show a cursor.
  const View* v = this;
  while (const Group* g = const_cast<View*>(v)->AsGroup()) {
    if (g->current() == nullptr) break;
    v = g->current();
  }
  if (v == this || !v->GetState(sfFocused | sfCursorVis | sfVisible)) return;
  const Point c = v->cursor();
  if (!v->GetExtent().Contains(c)) return;
  // The cell must be inside every owner and under no view in front.
  Point p = c;
  for (const View* child = v; child->owner() != nullptr; child = child->owner()) {
    // Converts to the owner's coordinates one level at a time. A cursor at (2,1) in a view at
    // (10,5), whose group is at (3,2), is tested at (12,6) and then at (15,8).
    p += child->origin();
    const Group* g = child->owner();
    if (!g->GetExtent().Contains(p)) return;
    const auto& views = g->views();
    auto it = std::find(views.begin(), views.end(), child);
    // Starts behind the child's own entry, since only later siblings can cover it.
    for (++it; it != views.end(); ++it) {
      if ((*it)->GetState(sfVisible) && (*it)->GetBounds().Contains(p)) return;
    }
  }
  *where = p;
  *visible = true;
  *block = v->GetState(sfCursorIns);
}

void Program::Flush() {
  Initialize();
  if (status_line_ != nullptr) status_line_->Update();
  Point cursor;
  bool cursor_visible = false;
  bool cursor_block = false;
  FindCursor(&cursor, &cursor_visible, &cursor_block);
  if (!NeedsDraw() && presented_ && cursor == presented_cursor_ &&
      cursor_visible == presented_cursor_visible_ && cursor_block == presented_cursor_block_) {
    return;
  }
  if (!presented_ || cursor_block != presented_cursor_block_) {
    terminal_.SetBlockCursor(cursor_block);
    presented_cursor_block_ = cursor_block;
  }
  // A cursor that merely moved skips this block, and the existing buffer is presented again with
  // the new position.
  if (NeedsDraw()) {
    ResizeBuffer();
    Draw();
    ClearDirty();
  }
  terminal_.Present(buffer(), cursor, cursor_visible);
  presented_ = true;
  presented_cursor_ = cursor;
  presented_cursor_visible_ = cursor_visible;
}

void Program::Resize(ScreenSize size) {
  ChangeBounds(Rect(0, 0, size.columns, size.rows));
  Redraw();
}

void Program::Suspend() { terminal_.Suspend(); }

void Program::Resume() {
  terminal_.Resume();
  Redraw();
  // Makes the next Flush send the cursor shape and the frame even if they equal the last ones, as
  // the terminal may have been changed meanwhile.
  presented_ = false;
}

}  // namespace tv
