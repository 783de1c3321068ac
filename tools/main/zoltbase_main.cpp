#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/standard_options.h"
#include "tools/base_tool.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    switch (base::FindStandardOption(args)) {
      case base::StandardOption::kHelp:
        std::cout << tools::kUsage << "\nSee zoltbase(1).\n";
        return 0;
      case base::StandardOption::kVersion:
        std::cout << base::VersionText("zoltbase");
        return 0;
      case base::StandardOption::kNone:
        break;
    }
    return tools::RunBaseTool(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "zoltbase: " << e.what() << "\n";
    return 1;
  }
}
