#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/os/clock.h"
#include "platform/tv/command_set.h"
#include "platform/tv/group.h"
#include "platform/tv/palette.h"
#include "platform/tv/terminal/terminal.h"

namespace tv {

class Desktop;
class Dialog;
class MenuBar;
class StatusLine;

// The application: the whole screen, with the menu bar on the first line,
// the status line on the last and the desktop in between; the event queue,
// the enabled commands, the application palette and the main loop.
//
// A program derives from Program, calls Initialize() first thing in its
// constructor (it builds the three views through the virtual Init*
// functions) and then Run()s. Everything that waits for the user, modal
// dialogs and message boxes included, reads the same queue through
// GetEvent, so a test script drives all of it.
class Program : public Group {
 public:
  // How long one wait for input lasts; with no input, Idle runs this often.
  static constexpr int kPollMs = 50;
  // A held mouse button repeats (evMouseAuto) first after kAutoDelayMs, then
  // every kAutoRepeatMs.
  static constexpr uint64_t kAutoDelayMs = 400;
  static constexpr uint64_t kAutoRepeatMs = 100;

  Program(Terminal& terminal, os::Clock& clock);
  ~Program() override;

  Program* AsProgram() override { return this; }
  Terminal& terminal() { return terminal_; }
  os::Clock& clock() { return clock_; }

  Desktop* desktop() const { return desktop_; }
  MenuBar* menu_bar() const { return menu_bar_; }
  StatusLine* status_line() const { return status_line_; }

  // Runs the main loop until cmQuit (or the end of input).
  void Run();
  // Runs a view modally on the desktop; returns the command that ended it.
  uint16_t ExecView(View& view) override;
  // Sets the dialog's data (when given), runs it, and reads the data back
  // unless it ended with cmCancel.
  uint16_t ExecuteDialog(Dialog& dialog, DataRecord* data);
  // Whether a view may be shown: memory is not low and view.Valid(cmValid).
  bool ValidView(View& view);

  void GetEvent(Event& event) override;
  // Queues an event; GetEvent returns queued events before any input.
  void PutEvent(const Event& event) override;
  void HandleEvent(Event& event) override;
  // Runs whenever there is no event; a program overrides it for its
  // background work and calls the base.
  virtual void Idle();
  // Whether the input has ended for good (a test script ran dry). Every
  // modal loop and Run end then.
  bool InputEnded() const { return input_ended_; }

  // Enabled commands. A change is broadcast (cmCommandSetChanged) before the
  // next event is read, so that menus, the status line and buttons redraw.
  bool CommandEnabled(uint16_t command) const { return commands_.Has(command); }
  const CommandSet& GetCommands() const { return commands_; }
  void SetCommands(const CommandSet& commands);
  void EnableCommands(const CommandSet& commands);
  void DisableCommands(const CommandSet& commands);
  void EnableCommand(uint16_t command);
  void DisableCommand(uint16_t command);

  // The application palette: by default the standard one of the current
  // setting (apColor, apBlackWhite, apMonochrome).
  PaletteView GetPalette() const override;
  int app_palette() const { return app_palette_; }
  // Changes the setting and redraws everything.
  void SetAppPalette(int setting);

  // Draws every view anew (after a palette change, a child program ...).
  void Redraw();
  // Draws what changed and shows the frame; GetEvent does this before it
  // waits for input.
  void Flush();
  // Around a child program: gives the terminal back, takes it again and
  // redraws the whole screen.
  void Suspend();
  void Resume();

  // The low-memory test of long loops; false unless a test is installed.
  bool LowMemory() const { return low_memory_test_ ? low_memory_test_() : false; }
  void SetLowMemoryTest(std::function<bool()> test) { low_memory_test_ = std::move(test); }
  // Called when ValidView refuses a view because memory is low.
  virtual void OutOfMemory() {}

  // The help context that selects the status line: the open menu's entry
  // while a menu is open, else the focused view's.
  uint16_t CurrentHelpCtx() const;

  // Takes a removed view and destroys it once no handler of it can still be
  // running (windows closing themselves use this).
  void Dispose(std::unique_ptr<View> view);

 protected:
  // Builds the status line, the menu bar and the desktop through the Init*
  // functions below. Derived constructors call it first.
  void Initialize();
  virtual std::unique_ptr<StatusLine> InitStatusLine(Rect bounds);
  virtual std::unique_ptr<MenuBar> InitMenuBar(Rect bounds);
  virtual std::unique_ptr<Desktop> InitDesktop(Rect bounds);

 private:
  friend class View;
  void FreeDisposed();
  void Resize(ScreenSize size);
  View* TopViewAt(Point where) const;
  // Where the focused view's cursor shows, and whether it is a block.
  void FindCursor(Point* where, bool* visible, bool* block) const;

  Terminal& terminal_;
  os::Clock& clock_;
  Desktop* desktop_ = nullptr;
  MenuBar* menu_bar_ = nullptr;
  StatusLine* status_line_ = nullptr;
  bool initialized_ = false;

  std::deque<Event> pending_;
  CommandSet commands_ = CommandSet::All();
  bool commands_changed_ = false;
  int app_palette_ = apColor;
  bool input_ended_ = false;
  std::function<bool()> low_memory_test_;

  uint8_t mouse_buttons_ = 0;
  Point mouse_where_;
  uint64_t next_auto_ms_ = 0;

  int loop_depth_ = 0;
  struct Disposed {
    std::unique_ptr<View> view;
    int depth;
  };
  std::vector<Disposed> disposed_;

  bool presented_ = false;
  Point presented_cursor_;
  bool presented_cursor_visible_ = false;
  bool presented_cursor_block_ = false;
};

}  // namespace tv
