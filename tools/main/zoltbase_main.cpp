#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/base_tool.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tools::RunBaseTool(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "zoltbase: " << e.what() << "\n";
    return 1;
  }
}
