#pragma once

// Name indexes for the tests, written by the nodelist compiler itself from a
// nodelist text, so that the search is tried on the order the compiler
// really produces.

#include <fstream>
#include <string>
#include <string_view>

#include "nodelist-compiler/console.h"
#include "nodelist-compiler/nodelist_compiler.h"
#include "nodelist-compiler/test_support.h"
#include "platform/os/clock.h"

namespace nodelist::testing {

// Compiles `nodelist` into ZOLTNAME.NL (and ZOLTADDR.NL) in `directory`;
// false when the compiler failed.
inline bool CompileNameIndex(const std::string& directory, std::string_view nodelist) {
  const std::string list = directory + "/NODELIST.001";
  std::ofstream(list, std::ios::binary) << nodelist;
  StringSink sink;
  Console console(sink, false);
  os::FakeClock clock;
  NodelistCompiler compiler({directory, kDefaultSortMemory}, console, clock);
  return compiler.Run({list}).exit_code == 0;
}

class IndexDir {
 public:
  const std::string& path() const { return dir_.path(); }
  std::string IndexPath() const { return dir_.File(kNameIndexFileName); }
  bool Compile(std::string_view nodelist) const { return CompileNameIndex(path(), nodelist); }

 private:
  TempDir dir_;
};

}  // namespace nodelist::testing
