// zoltnc: the nodelist compiler. Usage: zoltnc <nodelistfile>...; --help and
// --version are answered before any argument is taken as a nodelist file.
//
// Writes ZOLTNAME.NL and ZOLTADDR.NL into the current directory. The memory
// the sort may use is ZOLTNC_SORT_MEMORY bytes (a number, optionally with K, M
// or G) when that is set, 128 MiB otherwise; beyond it the sort pages to
// SOWRK.$$$. Exit code 0 on success, the run-time error number (2, 3, 4, 5,
// 100, 101) on an I/O error, the sort's error code when a sort fails.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "nodelist-compiler/console.h"
#include "nodelist-compiler/nodelist_compiler.h"
#include "platform/base/standard_options.h"
#include "platform/base/text.h"
#include "platform/os/clock.h"

namespace {

constexpr char kHelpText[] =
    "Usage: zoltnc NODELIST...\n"
    "Compiles FidoNet nodelists (point lists with Boss lines included) into the\n"
    "name index ZOLTNAME.NL and the address index ZOLTADDR.NL in the current\n"
    "folder, where zolt finds recipients by name. Files are read last to first.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Environment: ZOLTNC_SORT_MEMORY, the memory the sort may use (bytes, or a\n"
    "number with K, M or G; 128M when unset); beyond it the sort pages to\n"
    "SOWRK.$$$ in the current folder.\n"
    "Exit status: 0 when done (a line with an error is reported, with its number);\n"
    "the run-time error number (2, 3, 4, 5, 100, 101) when a file cannot be read\n"
    "or written; the sort's error code (3, 8, 9, 10, 11, 12) when a sort fails.\n"
    "See zoltnc(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Nodelist lines are shown in the terminal's character set.
  std::setlocale(LC_CTYPE, "");
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> answered = base::AnswerStandardOption(args, "zoltnc", kHelpText)) {
    return *answered;
  }
  try {
    nodelist::FileDescriptorSink out(STDOUT_FILENO);
    nodelist::Console console(out, ::isatty(STDOUT_FILENO) == 1);

    nodelist::CompilerOptions options;
    if (const char* budget = std::getenv(nodelist::kSortMemoryVariable)) {
      if (auto bytes = nodelist::ParseMemorySize(budget)) {
        options.sort_memory = *bytes;
      } else {
        std::fprintf(stderr, "ZOLTNC: %s=%s is not a byte count; using %zu\n",
                     nodelist::kSortMemoryVariable, base::Printable(budget).c_str(),
                     options.sort_memory);
      }
    }

    os::SystemClock clock;
    nodelist::NodelistCompiler compiler(options, console, clock);
    nodelist::CompileOutcome outcome = compiler.Run(args);
    if (!outcome.error.empty()) {
      console.FinishLine();
      console.Flush();
      std::fprintf(stderr, "ZOLTNC: %s\n", outcome.error.c_str());
    }
    return outcome.exit_code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ZOLTNC: %s\n", e.what());
    return 1;
  }
}
