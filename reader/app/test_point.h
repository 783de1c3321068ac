#pragma once

// A point folder for the application's tests: a ZOLT.CTL naming two areas
// (boards 5 and 12) and a Hudson base seeded with the given messages; and a
// session of the reader over it, driven by the headless terminal's script.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ftn/hudson/message_base.h"
#include "platform/os/clock.h"
#include "platform/os/spawn.h"
#include "platform/tv/testing/headless_terminal.h"
#include "reader/app/end_notes.h"
#include "reader/app/reader_app.h"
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

// Thirty messages on board 5, "Topic 01" to "Topic 30": sorted by subject,
// row i of the list is message i + 1, header record i.
inline std::vector<tools::MessageSpec> ThirtyMessages() {
  std::vector<tools::MessageSpec> messages;
  for (int i = 1; i <= 30; ++i) {
    char subject[16];
    std::snprintf(subject, sizeof subject, "Topic %02d", i);
    messages.push_back(Msg(5, "Writer", subject));
  }
  return messages;
}

// A whole file as bytes, and a file written anew with exactly `text`.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class TestPoint {
 public:
  explicit TestPoint(const std::vector<tools::MessageSpec>& messages) {
    char tmpl[] = "/tmp/zolt-point-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    std::ostringstream out, err;
    EXPECT_TRUE(tools::CreateBase(base_dir()).ok());
    if (!messages.empty()) {
      EXPECT_TRUE(tools::PostMessages(base_dir(), messages, out, err).ok()) << err.str();
    }
    std::system(("mkdir -p " + dir_ + "/tools " + dir_ + "/netmail").c_str());
    WriteConfig(DefaultConfig());
  }
  ~TestPoint() { std::system(("rm -rf " + dir_).c_str()); }

  const std::string& dir() const { return dir_; }
  std::string base_dir() const { return dir_ + "/msgbase"; }

  std::string DefaultConfig(bool statistics = false) const {
    return ConfigWithAreas("  5 1 1 LOCAL.CHAT Local chat area\r\n 12 1 1 DEMO.TEST Test area\r\n",
                           statistics);
  }
  // The default configuration with other area lines (each ended by CR LF).
  std::string ConfigWithAreas(const std::string& area_lines, bool statistics = false) const {
    return "Elin Vasko\r\nAKAs\r\n2:280/1.7\r\n.\r\n" + base_dir() + "\r\nnano\r\n" + dir_ +
           "/tools\r\ntoss -a  b\r\nscan\r\npack\r\nlink\r\nOrigins\r\nA test point\r\n.\r\n"
           "Areas\r\n" +
           area_lines + ".\r\nIgnore from\r\n.\r\nIgnore subject\r\n.\r\n" + dir_ +
           "/netmail\r\n.\r\n.\r\n.\r\nN\r\nN\r\n" + (statistics ? "Y" : "N") + "\r\nreserved\r\n";
  }
  void WriteConfig(const std::string& text) const {
    std::ofstream(dir_ + "/ZOLT.CTL", std::ios::binary) << text;
  }
  void RemoveConfig() const { std::remove((dir_ + "/ZOLT.CTL").c_str()); }

 private:
  std::string dir_;
};

class NullReporter : public Reporter {
 public:
  uint16_t Show(BoxKind, std::string_view, BoxButtons) override { return 10; }
};

// The script starts with the Esc that closes the About box shown at
// start-up (unless `close_about` is false, for scripts that must see what
// comes before it); Run builds the reader, runs it to the end of the script
// and shuts it down. While it runs, `app` is the reader (for Then steps).
struct Session {
  explicit Session(const TestPoint& point, bool close_about = true)
      : point(point), directory(point.dir()), term({80, 25}, &clock) {
    if (close_about) term.Key(tv::kbEsc);
  }
  void Run() {
    ReaderApp reader(term, clock, runner, directory);
    app = &reader;
    ready = reader.ready();
    if (reader.ready()) {
      reader.Run();
    } else if (!term.ScriptDone()) {
      ADD_FAILURE() << "the reader did not start:\n" << term.Dump();
    }
    reader.Shutdown();
    fatal_file_error = reader.fatal_file_error();
    end_notes = EndOfRunNotes(reader);
    app = nullptr;
  }
  // Header record `record` of the base, as the files hold it now.
  hudson::MessageHeader Header(uint16_t record) const {
    NullReporter quiet;
    hudson::MessageBase base(quiet);
    base.Open(point.base_dir());
    hudson::MessageHeader h = base.ReadHeader(record);
    base.Close();
    return h;
  }

  const TestPoint& point;
  // The reader's folder (ZOLT.CTL, the work files): the point's own unless
  // a test moves it.
  std::string directory;
  os::FakeClock clock;
  tv::testing::HeadlessTerminal term;
  os::FakeProcessRunner runner;
  ReaderApp* app = nullptr;
  bool ready = false;
  int fatal_file_error = 0;            // the code the run ended with after a file error
  std::vector<std::string> end_notes;  // the lines for stderr after the run
};

}  // namespace reader::testing
