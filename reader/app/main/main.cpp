// zolt: the reader. Runs in the current directory, which holds ZOLT.CTL.
// It takes no arguments but --help and --version.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/standard_options.h"
#include "platform/base/text.h"
#include "platform/os/clock.h"
#include "platform/os/memory.h"
#include "platform/os/signal_watch.h"
#include "platform/os/spawn.h"
#include "platform/tv/ncurses/ncurses_terminal.h"
#include "platform/tv/terminal/char_width.h"
#include "reader/app/end_notes.h"
#include "reader/app/reader_app.h"

namespace {

constexpr char kHelpText[] =
    "Usage: zolt [--help | --version]\n"
    "Reads and writes the mail of a FidoNet point on a full-screen terminal:\n"
    "echomail in a Hudson message base, netmail in a folder of *.msg files,\n"
    "recipients found by name in the index zoltnc compiles. Run it in the folder\n"
    "that holds ZOLT.CTL.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Exit status: 0 after a normal end (Alt-X); 1 when the reader could not start\n"
    "(no ZOLT.CTL, an error in it, no terminal); 2 for a wrong argument; the\n"
    "system error number when a work or netmail file could not be written.\n"
    "See zolt(1) for the files, the keys and the environment.\n";

// The command line: the exit code when it is all the run is to do.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> answered = base::AnswerStandardOption(args, "zolt", kHelpText)) {
    return answered;
  }
  if (args.empty()) return std::nullopt;
  std::fprintf(stderr, "zolt: unexpected argument '%s'\nTry 'zolt --help'.\n",
               base::Printable(args.front()).c_str());
  return 2;
}

enum class RunEnd {
  kNormal,      // ended by the user (or a signal, as Alt-X)
  kNotStarted,  // the configuration could not be loaded; its box said why
  kFailed,      // no terminal, the terminal went away, or the safety net caught an error
  kFileError,   // a work or netmail file could not be written; its box said why
};

// Runs the reader on the terminal. A terminating signal or the loss of the
// terminal ends the event loop like Alt-X: the shutdown still writes the
// changed states back.
RunEnd RunReader(os::Clock& clock, os::SignalWatch& signals, int& file_error) {
  auto opened = tv::NcursesTerminal::Open(&signals);
  if (!opened.ok()) {
    std::fprintf(stderr, "zolt: %s\n", base::Printable(opened.status().message()).c_str());
    return RunEnd::kFailed;
  }
  std::unique_ptr<tv::NcursesTerminal> terminal = std::move(*opened);
  os::SystemProcessRunner runner;
  try {
    reader::ReaderApp app(*terminal, clock, runner);
    const bool started = app.ready();
    if (started) app.Run();
    app.Shutdown();
    terminal->Restore();
    for (const std::string& note : reader::EndOfRunNotes(app)) {
      std::fprintf(stderr, "zolt: %s\n", base::Printable(note).c_str());
    }
    if (terminal->lost() && signals.termination() == 0) {
      std::fprintf(stderr, "zolt: the terminal went away\n");
      return RunEnd::kFailed;
    }
    file_error = app.fatal_file_error();
    if (file_error != 0) return RunEnd::kFileError;
    return started ? RunEnd::kNormal : RunEnd::kNotStarted;
  } catch (const std::exception& e) {
    terminal->Restore();
    std::fprintf(stderr, "zolt: %s\n", e.what());
  } catch (...) {
    terminal->Restore();
    std::fprintf(stderr, "zolt: unexpected error\n");
  }
  return RunEnd::kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  os::SystemClock clock;
  // The first reading of the local time loads the time zone once for the
  // whole run; done here so that it does not count as memory lost.
  (void)clock.Now();
  // The table of character widths is built on first use and kept for the
  // whole run; built here for the same reason.
  (void)tv::KindOf(0);
  // Everything the run allocates, the terminal's own buffers included, is
  // given back by the time the terminal is closed; what is not is reported.
  const int64_t start_memory = os::BytesInUse();
  // Before the terminal: the handlers must be in place when curses starts.
  os::SignalWatch signals;
  int file_error = 0;
  const RunEnd end = RunReader(clock, signals, file_error);
  if (end == RunEnd::kFailed) return 1;
  const int64_t lost = os::BytesInUse() - start_memory;
  if (lost != 0) std::printf("Oops: %lld bytes are lost :(\n", static_cast<long long>(lost));
  if (const int signal = signals.termination(); signal != 0) {
    std::fflush(stdout);
    os::SignalWatch::EndBy(signal);
  }
  // A start-up that failed is a failure to the caller, whatever it showed;
  // a file error ends with the system's error number.
  if (end == RunEnd::kFileError) return file_error;
  return end == RunEnd::kNormal ? 0 : 1;
}
