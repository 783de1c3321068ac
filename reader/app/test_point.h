#pragma once

// A point folder for the application's tests: a ZOLT.CTL naming two areas
// (boards 5 and 12) and a Hudson base seeded with the given messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/base_tool.h"

namespace reader::testing {

inline tools::MessageSpec Msg(uint8_t board, std::string from, std::string subject,
                              uint8_t attr = 0, std::string to = "All") {
  tools::MessageSpec m;
  m.Board = board;
  m.From = std::move(from);
  m.To = std::move(to);
  m.Subject = std::move(subject);
  m.Date = "03-07-95";
  m.Time = "09:05";
  m.MsgAttr = attr;
  m.Body = "Hello.\r\n";
  return m;
}

class TestPoint {
 public:
  explicit TestPoint(const std::vector<tools::MessageSpec>& messages) {
    char tmpl[] = "/tmp/zolt-point-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    std::ostringstream out, err;
    EXPECT_TRUE(tools::CreateBase(base_dir()).ok());
    if (!messages.empty()) EXPECT_TRUE(tools::PostMessages(base_dir(), messages, out, err).ok()) << err.str();
    std::system(("mkdir -p " + dir_ + "/tools " + dir_ + "/netmail").c_str());
    WriteConfig(DefaultConfig());
  }
  ~TestPoint() { std::system(("rm -rf " + dir_).c_str()); }

  const std::string& dir() const { return dir_; }
  std::string base_dir() const { return dir_ + "/msgbase"; }

  std::string DefaultConfig(bool statistics = false) const {
    return "Elin Vasko\r\nAKAs\r\n2:280/1.7\r\n.\r\n" + base_dir() + "\r\nnano\r\n" + dir_ +
           "/tools\r\ntoss -a  b\r\nscan\r\npack\r\nlink\r\nOrigins\r\nA test point\r\n.\r\n"
           "Areas\r\n  5 1 1 LOCAL.CHAT Local chat area\r\n 12 1 1 DEMO.TEST Test area\r\n.\r\n"
           "Ignore from\r\n.\r\nIgnore subject\r\n.\r\n" +
           dir_ + "/netmail\r\n.\r\n.\r\n.\r\nN\r\nN\r\n" + (statistics ? "Y" : "N") +
           "\r\nreserved\r\n";
  }
  void WriteConfig(const std::string& text) const {
    std::ofstream(dir_ + "/ZOLT.CTL", std::ios::binary) << text;
  }
  void RemoveConfig() const { std::remove((dir_ + "/ZOLT.CTL").c_str()); }

 private:
  std::string dir_;
};

}  // namespace reader::testing
