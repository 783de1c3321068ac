#pragma once

// Name indexes for the tests, written by the nodelist compiler itself from a
// nodelist text, so that the search is tried on the order the compiler
// really produces. The built zoltnc is run, as a point runs it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "reader/nodelist/nodelist_lookup.h"

namespace nodelist::testing {

// Compiles `nodelist` into ZOLTNAME.NL (and ZOLTADDR.NL) in `directory`;
// false when the compiler failed.
inline bool CompileNameIndex(const std::string& directory, std::string_view nodelist) {
  std::ofstream(directory + "/NODELIST.001", std::ios::binary) << nodelist;
  const std::string program = std::string(ZOLT_BINARY_DIR) + "/nodelist-compiler/zoltnc";
  const std::string command =
      "cd '" + directory + "' && '" + program + "' NODELIST.001 >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class IndexDir {
 public:
  IndexDir() {
    char pattern[] = "/tmp/zolt-index-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~IndexDir() { std::filesystem::remove_all(path_); }
  IndexDir(const IndexDir&) = delete;
  IndexDir& operator=(const IndexDir&) = delete;

  const std::string& path() const { return path_; }
  std::string IndexPath() const { return path_ + "/" + kNameIndexName; }
  bool Compile(std::string_view nodelist) const { return CompileNameIndex(path(), nodelist); }

 private:
  std::string path_;
};

}  // namespace nodelist::testing
