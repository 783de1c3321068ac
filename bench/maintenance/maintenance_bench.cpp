// Figures for the text search and the purge: a search over a full message
// list (1,000 rows) and over a full message (1,000 lines), the text found in
// the last row or nowhere; and a purge of 500 deleted messages of a 1,000
// message list in a base of 16,384 messages (pass 1 writes the 500 marks
// back, pass 2 removes them and mends the reply links around them). The
// base is generated once in a temporary folder; each purge runs on a fresh
// copy of it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "ftn/hudson/index_stream.h"
#include "ftn/hudson/message_base.h"
#include "reader/common/reporter.h"
#include "reader/echo/text_search.h"
#include "reader/hudson/maintenance.h"

namespace {

constexpr int kMessages = static_cast<int>(hudson::kMaxIndexRecords);
constexpr int kListed = 1000;  // on board 1, every 16th-ish record
constexpr int kOtherBoards = 20;

using bench::CountingReporter;

// 1,000 rows of the message list's columns, or 1,000 lines of an ordinary
// message; the last one holds the text searched for.
std::unique_ptr<reader::ReaderState> SearchState(uint16_t mode) {
  auto state = std::make_unique<reader::ReaderState>();
  state->ViewMode = mode;
  state->RowCount[mode] = kListed;
  for (int i = 0; i < kListed; ++i) {
    std::string row =
        mode == reader::vmEchoList
            ? std::to_string(10000 + i) + "\xB3Sender " + std::to_string(i % 97) +
                  "        \xB3"
                  "95-03-07\xB3  \xB3    Subject number " +
                  std::to_string(i)
            : "A line of an ordinary message, about as long as they are, " + std::to_string(i);
    if (i == kListed - 1) row += " needle";
    state->Rows(mode)[i] = row;
  }
  return state;
}

void Search(benchmark::State& bench, uint16_t mode, const char* text) {
  auto state = SearchState(mode);
  reader::NoProgress progress;
  for (auto _ : bench) {
    state->SearchText = text;
    state->SearchRow = 0;
    benchmark::DoNotOptimize(echo::ScanForText(*state, progress));
  }
  bench.counters["rows"] = kListed;
}

bool GenerateBase(const std::string& dir) {
  bench::MakeEmptyBase(dir);
  const std::string body = dir + "/body";
  {
    std::ofstream out(body, std::ios::binary);
    for (int i = 0; i < 12; ++i) out << "A line of an ordinary message, about this long.\r\n";
  }
  CountingReporter reporter;
  hudson::MessageBase base(reporter);
  base.Open(dir);
  const int spacing = kMessages / kListed;
  int listed = 0;
  uint16_t previous_on_board1 = 0;
  for (int i = 0; i < kMessages; ++i) {
    hudson::MessageHeader h;
    h.MsgNum = static_cast<uint16_t>(base.HighestNumber() + 1);
    const bool board1 = i % spacing == 0 && listed < kListed;
    h.Board = static_cast<uint8_t>(board1 ? 1 : 2 + i % kOtherBoards);
    // The messages of board 1 answer each other in pairs.
    if (board1 && listed % 2 == 1) h.PrevReply = previous_on_board1;
    h.MsgAttr = 0x60;
    h.PostDate.Set("03-07-95");
    h.PostTime.Set("09:05");
    h.WhoFrom.Set("Sender " + std::to_string(i % 97));
    h.WhoTo.Set("All");
    h.Subject.Set("Subject number " + std::to_string(i));
    if (!base.AppendMessage(h, body, "").ok()) return false;
    if (board1) {
      if (listed % 2 == 1) {
        const int32_t p = base.FindMessage(previous_on_board1);
        hudson::MessageHeader prev = base.ReadHeader(static_cast<uint16_t>(p));
        prev.NextReply = h.MsgNum;
        base.WriteHeader(static_cast<uint16_t>(p), prev);
      }
      previous_on_board1 = h.MsgNum;
      ++listed;
    }
  }
  base.Close();
  return reporter.boxes == 0 && listed == kListed;
}

void CopyBase(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  for (const char* name : bench::kBaseFiles) {
    std::filesystem::copy_file(from + "/" + name, to + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

void Purge500(benchmark::State& bench, const std::string& dir) {
  const std::string work = dir + "/work";
  CountingReporter reporter;
  reader::NoProgress progress;
  int removed = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    CopyBase(dir, work);
    auto state = std::make_unique<reader::ReaderState>();
    state->ViewMode = reader::vmEchoList;
    hudson::MessageBase base(reporter);
    base.Open(work);
    base.SetBoard(1);
    int n = 0;
    for (hudson::MessageHeader h = base.FindFirstOnBoard(); h.MsgNum != 0 && n < kListed;
         h = base.FindNextOnBoard(), ++n) {
      // Every other message marked deleted: one of each answered pair.
      state->EntryStates[n] = {
          static_cast<uint8_t>(n % 2 == 0 ? reader::esDeleted : reader::esRead), h.MsgNum, true,
          static_cast<uint16_t>(base.HeaderPosition() - 1)};
      state->Rows(reader::vmEchoList)[n] = std::to_string(h.MsgNum);
    }
    state->RowCount[reader::vmEchoList] = static_cast<uint16_t>(n);
    bench.ResumeTiming();
    removed = hudson::PurgeList(*state, base, progress, reporter, hudson::PurgeKind::kDeleted)
                  .value_or(-1);
    base.Close();
  }
  bench.counters["removed"] = removed;
  bench.counters["base"] = kMessages;
  if (reporter.boxes != 0 || removed != kListed / 2) bench.SkipWithError("the purge went wrong");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Search/list/1000rows/hit-in-last", Search, reader::vmEchoList,
                               "NEEDLE");
  benchmark::RegisterBenchmark("Search/list/1000rows/not-found", Search, reader::vmEchoList,
                               "haystack");
  benchmark::RegisterBenchmark("Search/message/1000lines/hit-in-last", Search,
                               reader::vmEchoMessage, "needle");
  benchmark::RegisterBenchmark("Search/message/1000lines/not-found", Search, reader::vmEchoMessage,
                               "haystack");

  const bench::TempFolder folder;
  if (!folder.ok()) return 1;
  const std::string& dir = folder.path();
  if (!GenerateBase(dir)) {
    std::cerr << "the base could not be generated\n";
    return 1;
  }
  benchmark::RegisterBenchmark("Purge/500of1000listed/base16384", Purge500, dir)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
