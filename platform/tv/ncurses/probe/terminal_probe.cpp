// A small program on the real terminal driver, for the tmux test: it draws
// a frame of code-page bytes and shows each event it reads. Alt-S runs a
// child program between Suspend and Resume, Alt-X ends it.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/spawn.h"
#include "platform/tv/ncurses/ncurses_terminal.h"

namespace {

class Screen {
 public:
  explicit Screen(tv::ScreenSize size)
      : size_(size), cells_(static_cast<std::size_t>(size.columns) * size.rows) {}

  void Put(int x, int y, const std::string& bytes, uint8_t attr = 0x1F) {
    for (char c : bytes) {
      if (x >= 0 && x < size_.columns && y >= 0 && y < size_.rows) {
        cells_[static_cast<std::size_t>(y) * size_.columns + x] =
            tv::Cell{static_cast<uint8_t>(c), attr};
      }
      ++x;
    }
  }
  // Unicode cells: the right half of a wide character is given as
  // kWideRightHalf after it.
  void PutUnicode(int x, int y, const std::u32string& code_points) {
    for (char32_t c : code_points) {
      if (x >= 0 && x < size_.columns && y >= 0 && y < size_.rows) {
        cells_[static_cast<std::size_t>(y) * size_.columns + x] = tv::Cell{'?', 0x07, 0, c};
      }
      ++x;
    }
  }
  const std::vector<tv::Cell>& cells() const { return cells_; }

 private:
  tv::ScreenSize size_;
  std::vector<tv::Cell> cells_;
};

std::string Describe(const tv::InputEvent& e) {
  char buf[64];
  switch (e.kind) {
    case tv::InputKind::kKey:
      std::snprintf(buf, sizeof buf, "Key %04X/%X", e.key, e.shift_state);
      break;
    case tv::InputKind::kMouseDown:
      std::snprintf(buf, sizeof buf, "Down %d,%d/%d%s", e.position.x, e.position.y, e.buttons,
                    e.double_click ? " double" : "");
      break;
    case tv::InputKind::kMouseUp:
      std::snprintf(buf, sizeof buf, "Up %d,%d", e.position.x, e.position.y);
      break;
    case tv::InputKind::kMouseMove:
      std::snprintf(buf, sizeof buf, "Move %d,%d/%d", e.position.x, e.position.y, e.buttons);
      break;
    case tv::InputKind::kResize:
      std::snprintf(buf, sizeof buf, "Resize");
      break;
    // main returns on kEndOfInput before it would describe the event.
    default:
      std::snprintf(buf, sizeof buf, "End");
  }
  return buf;
}

void Draw(tv::Terminal& terminal, const std::vector<std::string>& log, const std::string& note) {
  tv::ScreenSize size = terminal.Size();
  Screen s(size);
  s.Put(0, 0, "ZOLT terminal probe");
  s.Put(2, 2, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  // Control bytes are shown as their pictures, never sent to the terminal.
  s.Put(2, 3, std::string("\xBA\x1B\x01\x07\x0D\x0A\x1A\xBA", 8), 0x4E);
  s.Put(2, 4, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  // Wide characters take two columns, and what follows stays in its
  // column; controls in Unicode cells never reach the terminal either.
  constexpr char32_t R = tv::kWideRightHalf;
  s.PutUnicode(2, 1, {0x65E5, R, 0x672C, R, 0x8A9E, R, U'|', 0x1B, 0x202E, U'|'});
  s.Put(20, 1, "END", 0x07);
  char line[48];
  std::snprintf(line, sizeof line, "Size %dx%d", size.columns, size.rows);
  s.Put(20, 2, line);
  s.Put(20, 3, note);
  for (std::size_t i = 0; i < log.size(); ++i) {
    s.Put(2, 6 + static_cast<int>(i), log[log.size() - 1 - i], 0x07);
  }
  s.Put(0, size.rows - 1, "Alt-X quits");
  s.Put(size.columns - 1, size.rows - 1, "\xFE", 0x07);  // the last cell too
  terminal.Present(s.cells(), tv::Point{13, size.rows - 1}, true);
}

}  // namespace

int main(int argc, char** argv) {
  auto opened = tv::NcursesTerminal::Open();
  if (!opened.ok()) {
    std::fprintf(stderr, "%s\n", opened.status().message().c_str());
    return 2;
  }
  // The reference points into what opened holds, so opened must live as long as the loop.
  tv::NcursesTerminal& terminal = **opened;
  std::string child = argc > 1 ? argv[1] : "true";
  std::vector<std::string> log;
  std::string note;
  Draw(terminal, log, note);
  while (true) {
    std::optional<tv::InputEvent> e = terminal.ReadInput(1000);
    if (!e) continue;
    if (e->kind == tv::InputKind::kEndOfInput) return 1;
    if (e->kind == tv::InputKind::kKey && e->key == tv::kbAltX) return 0;
    // There is no continue here: the Alt-S key is logged like any other, and the Draw below
    // repaints the screen the child wrote on. That Draw has to come after Resume.
    if (e->kind == tv::InputKind::kKey && e->key == tv::kbAltS) {
      terminal.Suspend();
      os::SystemProcessRunner runner;
      os::SpawnResult r = runner.Run("", "/bin/sh", "-c '" + child + "'");
      terminal.Resume();
      note = "Child " + std::to_string(r.error) + "/" + std::to_string(r.exit_status);
    }
    log.push_back(Describe(*e));
    if (log.size() > 12) log.erase(log.begin());
    Draw(terminal, log, note);
  }
}
