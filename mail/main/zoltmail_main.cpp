/*
 * Offers the arguments, without the program name, to the standard options first and, when those
 * give no exit code, runs the program with the system clock. An exception that escapes either
 * becomes a line on stderr and exit code 1.
 */
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "mail/zoltmail_program.h"
#include "platform/base/standard_options.h"
#include "platform/os/clock.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string help = std::string(mail::kUsage) + "\nSee zoltmail(1).\n";
    if (std::optional<int> answered = base::AnswerStandardOption(args, "zoltmail", help)) {
      return *answered;
    }
    os::SystemClock clock;
    return mail::RunZoltmail(args, std::cout, std::cerr, clock);
  } catch (const std::exception& e) {
    std::cerr << "zoltmail: " << e.what() << "\n";
    return 1;
  }
}
