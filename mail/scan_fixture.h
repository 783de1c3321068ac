/*
 * Sets up a complete point in temporary folders and runs the scan on it with a fixed clock, a log
 * kept in memory and a wait that takes no time. A test posts messages or writes netmail files,
 * calls Scan, and then reads the outbound, the base and the log. The configuration can be changed
 * through job() before the scan runs.
 */
#pragma once

// A point for the scan's tests: ZOLT.CTL's values (two addresses, one
// area on board 1), ZOLTMAIL.CFG's (the boss 2:280/1), a base, a netmail
// folder and an outbound, all in temporary folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ftn/msg/msg_file_header.h"
#include "ftn/outbound/busy_flag.h"
#include "ftn/outbound/temp_folder.h"
#include "mail/base_fixture.h"
#include "mail/mail_job.h"
#include "mail/scan.h"
#include "platform/os/clock.h"

namespace mail::testing {

// Keeps the lines apart, so a test can check the last one alone or search them all joined.
class RecordingLog final : public MailLog {
 public:
  void Line(std::string_view text) override { lines.emplace_back(text); }
  std::string All() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }
  std::vector<std::string> lines;
};

// Counts the waits instead of sleeping, so a full busy timeout passes at once.
class CountingWaiter final : public ftn::Waiter {
 public:
  void WaitOneSecond() override { ++waits; }
  int waits = 0;
};

class ScanPoint : public BaseFixture {
 public:
  // The clock stands at 5 Jan 2027 07:08:09, and the tests' expected packet header is built from
  // that time and the password below. Changing either here breaks the byte comparison.
  ScanPoint() : clock_({2027, 1, 5, 7, 8, 9, 0}) {
    std::filesystem::create_directory(netmail_dir());
    std::filesystem::create_directory(outbound());
    config::Configuration& c = job_.configuration;
    c.Config.UserName = std::string_view("Elin Vasko");
    c.Config.Akas[0] = std::string_view("2:280/1.7");
    c.Config.Akas[1] = std::string_view("2:281/2.7");
    c.Config.MsgBaseDir = dir();
    c.Config.NetmailDir = netmail_dir();
    c.AreaTable[1].Name = std::string_view("LOCAL.CHAT Local chat of Lantern Point");
    c.AreaTable[1].Board = 1;
    // Counts from 1, so this names Akas[0], 2:280/1.7.
    c.AreaTable[1].AkaIndex = 1;
    c.AreaCount = 1;
    job_.settings.inbound = folder_.File("inbound");
    job_.settings.outbound = outbound();
    job_.settings.boss = {2, 280, 1, 0};
    job_.settings.password = "SECRET";
    job_.control_folder = folder_.path();
    job_.log = &log_;
  }

  std::string netmail_dir() const { return folder_.File("netmail"); }
  std::string outbound() const { return folder_.File("outbound"); }
  std::string Netmail(int number) const {
    return netmail_dir() + "/" + std::to_string(number) + ".msg";
  }
  std::string Outbound(const std::string& name) const { return outbound() + "/" + name; }

  // Writes the encoded header and then the text exactly as given, with no terminator added. An
  // existing file of that number is replaced.
  void WriteNetmail(int number, const netmail::MsgFileHeader& header, const std::string& text) {
    const auto bytes = netmail::EncodeMsgFileHeader(header);
    std::ofstream out(Netmail(number), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    out << text;
  }

  // Runs the scan; the base is closed meanwhile, as when the reader is not
  // running, and opened again after it.
  int Scan() {
    base().Close();
    const int code = mail::Scan(job_, {clock_, waiter_});
    Reopen();
    return code;
  }

  MailJob& job() { return job_; }
  RecordingLog& log() { return log_; }
  CountingWaiter& waiter() { return waiter_; }

 private:
  ftn::testing::TempFolder folder_;
  os::FakeClock clock_;
  CountingWaiter waiter_;
  RecordingLog log_;
  MailJob job_;
};

// A file that cannot be opened reads as an empty string, so compare with known content or check
// that it exists.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace mail::testing
