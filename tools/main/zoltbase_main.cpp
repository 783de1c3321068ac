/*
 * Sets the locale from the environment, lets the standard options answer first and otherwise hands
 * the arguments to the tool, turning an escaped exception into exit code 1.
 */
#include <clocale>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/standard_options.h"
#include "tools/base_tool.h"

int main(int argc, char** argv) {
  // Message fields are printed in the terminal's character set.
  std::setlocale(LC_CTYPE, "");
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string help = std::string(tools::kUsage) + "\nSee zoltbase(1).\n";
    // An empty result means no standard option was given, so the tool runs.
    if (std::optional<int> answered = base::AnswerStandardOption(args, "zoltbase", help)) {
      return *answered;
    }
    return tools::RunBaseTool(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "zoltbase: " << e.what() << "\n";
    return 1;
  }
}
