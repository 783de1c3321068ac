#pragma once

// Helpers shared by the benchmarks: a reporter that counts the boxes it is
// asked for (and prints them, since a benchmark that meets one measures the
// wrong thing), and an empty message base.

#include <cstdint>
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
