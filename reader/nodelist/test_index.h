#pragma once

// Name indexes for the tests, written by the nodelist compiler itself from a
// nodelist text, so that the search is tried on the order the compiler
// really produces.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "nodelist-compiler/console.h"
#include "nodelist-compiler/nodelist_compiler.h"
#include "platform/os/clock.h"

namespace nodelist::testing {

class DiscardSink final : public OutputSink {
 public:
  void Write(std::string_view) override {}
};

class IndexDir {
 public:
  IndexDir() {
    char pattern[] = "/tmp/zolt-lookup-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~IndexDir() { std::filesystem::remove_all(path_); }
  IndexDir(const IndexDir&) = delete;
  IndexDir& operator=(const IndexDir&) = delete;

  const std::string& path() const { return path_; }
  std::string IndexPath() const { return path_ + "/" + kNameIndexFileName; }

  // Compiles `nodelist` into ZOLTNAME.NL here; false when the compiler failed.
  bool Compile(std::string_view nodelist) const {
    const std::string list = path_ + "/NODELIST.001";
    std::ofstream(list, std::ios::binary) << nodelist;
    DiscardSink sink;
    Console console(sink, false);
    os::FakeClock clock;
    NodelistCompiler compiler({path_, kDefaultSortMemory}, console, clock);
    return compiler.Run({list}).exit_code == 0;
  }

 private:
  std::string path_;
};

}  // namespace nodelist::testing
