// Figures for the message base: opening a full base (16,384 messages) and
// reading every header, as the start-up counts do; FindMessage; a board scan.
// The base is generated once in a temporary folder and removed at the end.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "ftn/hudson/index_stream.h"
#include "ftn/hudson/message_base.h"

namespace {

// A full index, so GenerateBase leaves no room for another record. The benchmark names in main
// spell out 16384, and the 819 that follows from kBoards, as plain text, so they must change along
// with these constants.
constexpr int kMessages = static_cast<int>(hudson::kMaxIndexRecords);
constexpr int kBoards = 20;
constexpr int kFindCalls = 10000;

using bench::CountingReporter;

// Fills `dir` with kMessages messages that share one body file. True only when every append
// succeeded and the reporter was never asked for a box.
bool GenerateBase(const std::string& dir) {
  bench::MakeEmptyBase(dir);
  std::string body_path = dir + "/body";
  {
    // The block closes the stream, so the whole body is written out before AppendMessage is given
    // its path.
    std::ofstream body(body_path, std::ios::binary);
    for (int i = 0; i < 12; ++i) body << "A line of an ordinary message, about this long.\r\n";
  }
  CountingReporter reporter;
  hudson::MessageBase base(reporter);
  base.Open(dir);
  for (int i = 0; i < kMessages; ++i) {
    hudson::MessageHeader h;
    // FindMessageCalls draws its present numbers from 1 to kMessages, so it relies on this
    // numbering running from 1 without gaps.
    h.MsgNum = static_cast<uint16_t>(base.HighestNumber() + 1);
    h.Board = static_cast<uint8_t>(i % kBoards + 1);
    h.MsgAttr = 0x60;
    h.PostDate.Set("03-07-95");
    h.PostTime.Set("09:05");
    h.WhoFrom.Set("Sender " + std::to_string(i % 97));
    h.WhoTo.Set("All");
    h.Subject.Set("Subject number " + std::to_string(i));
    base::Status status = base.AppendMessage(h, body_path, "");
    if (!status.ok()) {
      std::cerr << "append " << i << ": " << status.message() << "\n";
      return false;
    }
  }
  base.Close();
  return reporter.boxes == 0;
}

void OpenAndReadEveryHeader(benchmark::State& state, const std::string& dir) {
  CountingReporter reporter;
  for (auto _ : state) {
    hudson::MessageBase base(reporter);
    base.Open(dir);
    uint16_t count = base.HeaderCount();
    // The sum gives every header read a visible use, so that none can be optimised away.
    uint32_t attrs = 0;
    for (uint16_t r = 0; r < count; ++r) attrs += base.ReadHeader(r).MsgAttr;
    benchmark::DoNotOptimize(attrs);
    base.Close();
  }
  state.counters["headers"] = kMessages;
  if (reporter.boxes != 0) state.SkipWithError("stream errors");
}

void FindMessageCalls(benchmark::State& state, const std::string& dir, bool absent) {
  CountingReporter reporter;
  hudson::MessageBase base(reporter);
  base.Open(dir);
  // The fixed seed gives the same numbers on every run. Present ones lie in 1..16384, absent ones
  // in 16385..32768: above every stored number and still within uint16_t.
  std::mt19937 random(42);
  std::uniform_int_distribution<int> number(1, kMessages);
  std::vector<uint16_t> wanted(kFindCalls);
  for (uint16_t& n : wanted)
    n = static_cast<uint16_t>(absent ? kMessages + number(random) : number(random));
  for (auto _ : state) {
    int64_t sum = 0;
    for (uint16_t n : wanted) sum += base.FindMessage(n);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kFindCalls);
  base.Close();
  if (reporter.boxes != 0) state.SkipWithError("stream errors");
}

void ScanOneBoard(benchmark::State& state, const std::string& dir) {
  CountingReporter reporter;
  hudson::MessageBase base(reporter);
  base.Open(dir);
  base.SetBoard(7);
  for (auto _ : state) {
    int found = 0;
    // A header with MsgNum 0 ends the walk. Board 7 holds the messages with i % 20 == 6, that is
    // 6, 26 and so on up to 16366, so `found` ends at 819.
    for (hudson::MessageHeader h = base.FindFirstOnBoard(); h.MsgNum != 0;
         h = base.FindNextOnBoard()) {
      ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  base.Close();
}

}  // namespace

int main(int argc, char** argv) {
  // Has to outlive the runs, which open the base inside it. The base is built before the command
  // line is read, so a run filtered to one benchmark still pays for it.
  const bench::TempFolder folder;
  if (!folder.ok()) return 1;
  const std::string& dir = folder.path();
  if (!GenerateBase(dir)) return 1;

  benchmark::RegisterBenchmark("Open+ReadEveryHeader/16384", OpenAndReadEveryHeader, dir)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FindMessage/10000calls/present", FindMessageCalls, dir, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FindMessage/10000calls/absent(linear scan)", FindMessageCalls, dir,
                               true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ScanOneBoard/819of16384", ScanOneBoard, dir)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
