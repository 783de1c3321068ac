#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/os/clock.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/program.h"
#include "platform/tv/status_line.h"

namespace tv::testing {

// A program for framework tests: menus and status line from the tables it
// is given, an optional fixed application palette (IndexPalette() makes
// every attribute name its entry), and a record of the commands and
// broadcasts that reached the program unhandled.
class RecordingProgram : public Program {
 public:
  RecordingProgram(Terminal& terminal, os::Clock& clock, std::vector<MenuItem> menus = {},
                   std::vector<StatusDef> status = {},
                   std::optional<AppPalette> palette = std::nullopt);

  std::vector<uint16_t> commands;    // evCommand that nobody took
  std::vector<uint16_t> broadcasts;  // evBroadcast that nobody took (but the framework's own)
  int idle_count = 0;

  void HandleEvent(Event& event) override;
  void Idle() override;
  PaletteView GetPalette() const override;

 protected:
  std::unique_ptr<MenuBar> InitMenuBar(Rect bounds) override;
  std::unique_ptr<StatusLine> InitStatusLine(Rect bounds) override;

 private:
  std::vector<MenuItem> menus_;
  std::vector<StatusDef> status_;
  std::optional<AppPalette> palette_;
};

}  // namespace tv::testing
