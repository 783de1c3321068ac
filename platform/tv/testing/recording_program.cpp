/*
 * Runs the normal program behaviour and records what it leaves over. HandleEvent lets the base
 * class go first, so an event that is still a command or broadcast afterwards was taken by nobody;
 * it is noted and then cleared.
 */
#include "platform/tv/testing/recording_program.h"

namespace tv::testing {

RecordingProgram::RecordingProgram(Terminal& terminal, os::Clock& clock,
                                   std::vector<MenuItem> menus, std::vector<StatusDef> status,
                                   std::optional<AppPalette> palette)
    : Program(terminal, clock),
      menus_(std::move(menus)),
      status_(std::move(status)),
      palette_(palette) {
  // Called here because virtual calls made during the base constructor would not reach the
  // overrides below, and the tables they read are filled by now.
  Initialize();
}

void RecordingProgram::HandleEvent(Event& event) {
  Program::HandleEvent(event);
  if (event.what == evCommand) {
    commands.push_back(event.command);
    ClearEvent(event);
  } else if (event.what == evBroadcast) {
    // The framework's own notices (focus, command set, scroll bars ...)
    // are not recorded.
    if (event.command < cmReceivedFocus || event.command > cmReleaseDefault) {
      broadcasts.push_back(event.command);
    }
    ClearEvent(event);
  }
}

void RecordingProgram::Idle() {
  Program::Idle();
  ++idle_count;
}

PaletteView RecordingProgram::GetPalette() const {
  if (palette_) return *palette_;
  return Program::GetPalette();
}

std::unique_ptr<MenuBar> RecordingProgram::InitMenuBar(Rect bounds) {
  bounds.b.y = bounds.a.y + 1;
  return std::make_unique<MenuBar>(bounds, menus_);
}

std::unique_ptr<StatusLine> RecordingProgram::InitStatusLine(Rect bounds) {
  // Without status definitions the base class supplies its own line; otherwise the line takes the
  // bottom row of the bounds.
  if (status_.empty()) return Program::InitStatusLine(bounds);
  bounds.a.y = bounds.b.y - 1;
  return std::make_unique<StatusLine>(bounds, status_);
}

}  // namespace tv::testing
