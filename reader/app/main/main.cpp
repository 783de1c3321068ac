// zolt: the reader. Runs in the current directory, which holds ZOLT.CTL.
#include <cstdio>
#include <exception>
#include <memory>

#include "platform/os/clock.h"
#include "platform/os/memory.h"
#include "platform/os/spawn.h"
#include "platform/tv/ncurses/ncurses_terminal.h"
#include "reader/app/reader_app.h"

int main() {
  auto opened = tv::NcursesTerminal::Open();
  if (!opened.ok()) {
    std::fprintf(stderr, "zolt: %s\n", opened.status().message().c_str());
    return 1;
  }
  std::unique_ptr<tv::NcursesTerminal> terminal = std::move(*opened);
  os::SystemClock clock;
  os::SystemProcessRunner runner;
  // The first reading of the local time loads the time zone once for the
  // whole run; done here so that it does not count as memory lost.
  (void)clock.Now();
  const int64_t start_memory = os::BytesInUse();
  int64_t lost = 0;
  try {
    {
      reader::ReaderApp app(*terminal, clock, runner);
      if (app.ready()) app.Run();
      app.Shutdown();
    }
    // Measured before the terminal lets go of its own buffers, which it
    // held at the start too; reported once the screen is restored.
    lost = os::BytesInUse() - start_memory;
    terminal->Restore();
  } catch (const std::exception& e) {
    terminal->Restore();
    std::fprintf(stderr, "zolt: %s\n", e.what());
    return 1;
  } catch (...) {
    terminal->Restore();
    std::fprintf(stderr, "zolt: unexpected error\n");
    return 1;
  }
  if (lost != 0) std::printf("Oops: %lld bytes are lost :(\n", static_cast<long long>(lost));
  return 0;
}
