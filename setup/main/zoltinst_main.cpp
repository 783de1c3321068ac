// zoltinst: sets up a FidoNet point in a folder, full-screen or by options.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/standard_options.h"
#include "platform/base/text.h"
#include "platform/os/clock.h"
#include "platform/os/signal_watch.h"
#include "platform/tv/ncurses/ncurses_terminal.h"
#include "setup/editor_choice.h"
#include "setup/non_interactive.h"
#include "setup/setup_app.h"
#include "setup/setup_options.h"

namespace {

// A terminating signal or the loss of the terminal ends the input: the
// set-up is then left with nothing written.
int RunDialogs(const setup::SetupOptions& options, const std::string& editor) {
  // Declared before the terminal, which is given its address, so that it outlives the terminal.
  os::SignalWatch signals;
  auto opened = tv::NcursesTerminal::Open(&signals);
  if (!opened.ok()) {
    std::cerr << "zoltinst: " << base::Printable(opened.status().message()) << "\n";
    return 1;
  }
  // Held outside the try block so that the handlers can restore the screen before they print.
  std::unique_ptr<tv::NcursesTerminal> terminal = std::move(*opened);
  os::SystemClock clock;
  try {
    setup::SetupApp app(*terminal, clock, setup::PointFolder(options.folder), editor);
    const setup::SetupEnd end = app.RunSetup();
    // The screen is given back before the summary is printed, or the lines would mix with the
    // full-screen display.
    terminal->Restore();
    for (const std::string& line : app.summary()) std::cout << line << "\n";
    if (const int signal = signals.termination(); signal != 0) {
      // A process ended by a signal does not flush its streams, so the summary is pushed out
      // first.
      std::cout.flush();
      os::SignalWatch::EndBy(signal);
    }
    // Every end but kFailed exits with 0.
    return end == setup::SetupEnd::kFailed ? 1 : 0;
  } catch (const std::exception& e) {
    terminal->Restore();
    std::cerr << "zoltinst: " << e.what() << "\n";
  } catch (...) {
    terminal->Restore();
    std::cerr << "zoltinst: unexpected error\n";
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> answered = base::AnswerStandardOption(args, "zoltinst", setup::kUsage)) {
    return *answered;
  }
  base::Result<setup::SetupOptions> options = setup::ParseSetupOptions(args);
  if (!options.ok()) {
    std::cerr << "zoltinst: " << base::Printable(options.status().message())
              << "\nTry 'zoltinst --help'.\n";
    // 2 marks a wrong command line, 1 a set-up that failed.
    return 2;
  }
  const std::string editor = setup::ProposedEditor();
  // RunDialogs stays outside this block because its own handlers must restore the terminal before
  // a message is shown.
  try {
    if (options->non_interactive) {
      return setup::RunNonInteractive(*options, editor, std::cout, std::cerr);
    }
  } catch (const std::exception& e) {
    std::cerr << "zoltinst: " << e.what() << "\n";
    return 1;
  }
  return RunDialogs(*options, editor);
}
