#pragma once

// Helpers shared by the benchmarks: a reporter that counts the boxes it is
// asked for (and prints them, since a benchmark that meets one measures the
// wrong thing), a temporary folder, and an empty message base.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "reader/common/reporter.h"

namespace bench {

class CountingReporter : public reader::Reporter {
 public:
  uint16_t Show(reader::BoxKind, std::string_view text, reader::BoxButtons) override {
    std::cerr << "box: " << text << "\n";
    ++boxes;
    return 10;
  }
  int boxes = 0;
};

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes, also on an early return. `ok()` is
// false (and the reason printed) when none could be made.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "zolt-bench") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    } else {
      std::perror("mkdtemp");
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The five files of a base.
inline constexpr const char* kBaseFiles[] = {"MSGINFO.BBS", "MSGIDX.BBS", "MSGTOIDX.BBS",
                                             "MSGHDR.BBS", "MSGTXT.BBS"};

// An empty base in the folder `dir`: MSGINFO.BBS of 406 zero bytes, the other
// four files empty.
inline void MakeEmptyBase(const std::string& dir) {
  for (const char* name : kBaseFiles) {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    if (std::string_view(name) == "MSGINFO.BBS") out << std::string(406, '\0');
  }
}

}  // namespace bench
