// zoltnc: the nodelist compiler. Usage: zoltnc <nodelistfile>...
//
// Writes ZOLTNAME.NL and ZOLTADDR.NL into the current directory. The memory
// the sort may use is ZOLTNC_SORT_MEMORY bytes (a number, optionally with K, M
// or G) when that is set, 128 MiB otherwise; beyond it the sort pages to
// SOWRK.$$$. Exit code 0 on success, the run-time error number (2, 3, 4, 5,
// 100, 101) on an I/O error, the sort's error code when a sort fails.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "nodelist-compiler/console.h"
#include "nodelist-compiler/nodelist_compiler.h"
#include "platform/base/text.h"
#include "platform/os/clock.h"

int main(int argc, char** argv) {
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
    nodelist::CompileOutcome outcome =
        compiler.Run(std::vector<std::string>(argv + 1, argv + argc));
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
