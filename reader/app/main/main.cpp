// zolt: the reader. Runs in the current directory, which holds ZOLT.CTL.
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/os/clock.h"
#include "platform/os/memory.h"
#include "platform/os/spawn.h"
#include "platform/tv/ncurses/ncurses_terminal.h"
#include "reader/app/reader_app.h"

namespace {

// Runs the reader on the terminal; false when the terminal cannot be had.
bool RunReader(os::Clock& clock) {
  auto opened = tv::NcursesTerminal::Open();
  if (!opened.ok()) {
    std::fprintf(stderr, "zolt: %s\n", opened.status().message().c_str());
    return false;
  }
  std::unique_ptr<tv::NcursesTerminal> terminal = std::move(*opened);
  os::SystemProcessRunner runner;
  try {
    reader::ReaderApp app(*terminal, clock, runner);
    if (app.ready()) app.Run();
    app.Shutdown();
  } catch (const std::exception& e) {
    terminal->Restore();
    std::fprintf(stderr, "zolt: %s\n", e.what());
    return false;
  } catch (...) {
    terminal->Restore();
    std::fprintf(stderr, "zolt: unexpected error\n");
    return false;
  }
  return true;
}

}  // namespace

int main() {
  os::SystemClock clock;
  // The first reading of the local time loads the time zone once for the
  // whole run; done here so that it does not count as memory lost.
  (void)clock.Now();
  // Everything the run allocates, the terminal's own buffers included, is
  // given back by the time the terminal is closed; what is not is reported.
  const int64_t start_memory = os::BytesInUse();
  if (!RunReader(clock)) return 1;
  const int64_t lost = os::BytesInUse() - start_memory;
  if (lost != 0) std::printf("Oops: %lld bytes are lost :(\n", static_cast<long long>(lost));
  return 0;
}
