// The scan of 1,000 new postings of one area into a packet for the boss:
// collecting them from the base, writing the packet, clearing their
// unmoved bits. Each run starts from a fresh copy of the generated base
// and an empty outbound; the figure is messages per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/bench_support.h"
#include "ftn/hudson/message_base.h"
#include "mail/scan.h"

namespace {

constexpr int kPostings = 1000;

// Keeps just the newest line: Scan1000 compares it with the summary it expects, so that summary
// has to be the last thing a scan logs.
class SilentLog final : public mail::MailLog {
 public:
  void Line(std::string_view text) override { last = std::string(text); }
  std::string last;
};

// Returns at once, so a wait the scan asks for adds nothing to the measured time.
class NoWait final : public ftn::Waiter {
 public:
  void WaitOneSecond() override {}
};

// Returns false when an append fails or when the reporter has counted a box, even if every append
// succeeded.
bool GenerateBase(const std::string& dir) {
  std::filesystem::create_directories(dir);
  bench::MakeEmptyBase(dir);
  // Lies beside the base folder, not in it; the folder must already exist for the ".." to resolve.
  const std::string body_path = dir + "/../body";
  {
    // The inner block closes the stream, so the whole text is on disk before AppendMessage is
    // given its path.
    std::ofstream body(body_path, std::ios::binary);
    body << "\x01MSGID: 2:280/1.7 6a1b0001\r";
    for (int i = 0; i < 12; ++i) body << "A line of an ordinary message, about this long.\r";
    body << "--- ZOLT\r * Origin: Lantern Point (2:280/1.7)\r";
  }
  bench::CountingReporter reporter;
  hudson::MessageBase base(reporter);
  base.Open(dir);
  for (int i = 0; i < kPostings; ++i) {
    hudson::MessageHeader h;
    h.MsgNum = static_cast<uint16_t>(base.HighestNumber() + 1);
    h.Board = 1;
    h.MsgAttr = hudson::kAttrLocal | hudson::kAttrUnmoved;
    h.PostDate.Set("01-04-27");
    h.PostTime.Set("10:30");
    h.WhoFrom.Set("Elin Vasko");
    h.WhoTo.Set("All");
    h.Subject.Set("Subject number " + std::to_string(i));
    if (!base.AppendMessage(h, body_path, "").ok()) return false;
  }
  // Closed before the count is read, so a box raised while closing also makes the result false.
  base.Close();
  return reporter.boxes == 0;
}

void CopyBase(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  for (const char* name : bench::kBaseFiles) {
    // From the second run on the files already exist; without overwriting, copy_file would throw.
    std::filesystem::copy_file(from + "/" + name, to + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

void Scan1000(benchmark::State& bench, const std::string& dir) {
  mail::MailJob job;
  SilentLog log;
  job.log = &log;
  job.control_folder = dir;
  job.configuration.Config.Akas[0] = std::string_view("2:280/1.7");
  job.configuration.Config.MsgBaseDir = std::string_view(dir + "/work");
  job.configuration.AreaTable[1].Name = std::string_view("LOCAL.CHAT Local chat");
  // The same board number that GenerateBase gives its postings, which ties them to this area.
  job.configuration.AreaTable[1].Board = 1;
  job.configuration.AreaTable[1].AkaIndex = 1;
  job.configuration.AreaCount = 1;
  job.settings.outbound = dir + "/outbound";
  job.settings.boss = {2, 280, 1, 0};
  const os::SystemClock clock;
  NoWait no_wait;
  int code = 0;
  for (auto _ : bench) {
    // Copying the base and emptying the outbound stay out of the measured time.
    bench.PauseTiming();
    CopyBase(dir + "/base", dir + "/work");
    std::filesystem::remove_all(dir + "/outbound");
    std::filesystem::create_directories(dir + "/outbound");
    bench.ResumeTiming();
    code = mail::Scan(job, {clock, no_wait});
  }
  // The total over all runs divided by the elapsed time: 10 runs taking 2 s together give 10,000 /
  // 2 = 5,000.
  bench.counters["messages per second"] =
      benchmark::Counter(static_cast<double>(kPostings) * static_cast<double>(bench.iterations()),
                         benchmark::Counter::kIsRate);
  // Comes to "1000 echomail and 0 netmail sent to 2:280/1", so a scan that skips a posting is
  // reported as an error instead of a fast result.
  const std::string expected =
      std::to_string(kPostings) + " echomail and 0 netmail sent to 2:280/1";
  if (code != 0 || log.last != expected)
    bench.SkipWithError(("the scan went wrong: " + log.last).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const bench::TempFolder folder("zolt-bench-scan");
  if (!folder.ok()) return 1;
  if (!GenerateBase(folder.path() + "/base")) {
    std::cerr << "the base could not be generated\n";
    return 1;
  }
  // Registered at run time because the folder's path, handed to Scan1000 as dir, is known only
  // now. The fixed 10 iterations keep the library from choosing its own count.
  benchmark::RegisterBenchmark("Scan/1000postings", Scan1000, folder.path())
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(10);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
