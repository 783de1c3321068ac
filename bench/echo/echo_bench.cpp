// Opening a full area (scan and sort of 1000 headers) and the start-up count
// over a full index (16,384 headers), on in-memory headers so that the
// figures are those of the reader's own work.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "reader/echo/board_counts.h"
#include "reader/echo/header_scan.h"
#include "reader/echo/row_sorter.h"
#include "reader/echo/test_support.h"

namespace {

// Everything is derived from the index `i`, so each run gets the same headers. Numbers run from 1
// to `count`, which must stay within 65535 for the cast to `uint16_t` to hold.
std::vector<hudson::MessageHeader> AreaHeaders(int count) {
  static const char* const kSubjects[] = {"Modems",    "Re: modems",     "apples",
                                          "RE:Apples", "Zebra crossing", "re: zebra crossing"};
  std::vector<hudson::MessageHeader> headers;
  for (int i = 0; i < count; ++i) {
    const std::string from = "Author " + std::to_string(i % 37);
    // Only the two placeholder letters are replaced: months run 01 to 09 and days 10 to 19, so
    // each date is a real one. For i = 12 the result is "04-12-95".
    std::string date = "0m-1d-95";
    date[1] = static_cast<char>('1' + i % 9);
    date[4] = static_cast<char>('0' + i % 10);
    headers.push_back(
        echo::testing::MakeHeader({.number = static_cast<uint16_t>(i + 1),
                                   .from = from,
                                   .subject = kSubjects[(i * 7) % 6],
                                   .date = date,
                                   .attr = static_cast<uint8_t>(i % 3 == 0 ? 0x10 : 0),
                                   .board = 1}));
  }
  return headers;
}

// The scan is repeated within the timed loop, so each sort follows a fresh scan instead of meeting
// the rows it has sorted itself.
void BM_ScanAndSortArea(benchmark::State& bench_state, uint8_t key) {
  echo::testing::FakeScanner scanner(AreaHeaders(1000));
  reader::NoProgress progress;
  echo::testing::Recorder reporter;
  auto state = std::make_unique<reader::ReaderState>();
  // Must match the board that AreaHeaders gives its headers.
  state->AreaTable[1].Board = 1;
  state->SortKey = key;
  for (auto _ : bench_state) {
    const echo::ScanResult scan = echo::ScanAreaHeaders(
        *state, scanner, progress, [] { return false; }, reporter);
    benchmark::DoNotOptimize(scan.count);
    benchmark::DoNotOptimize(echo::SortRows(
        *state, reader::vmEchoList, progress, [] { return false; }, reporter));
  }
}
BENCHMARK_CAPTURE(BM_ScanAndSortArea, subject, reader::kSortKeySubject);
BENCHMARK_CAPTURE(BM_ScanAndSortArea, number, reader::kSortKeyNumber);

void BM_CountBoards(benchmark::State& bench_state) {
  std::vector<hudson::MessageHeader> headers = AreaHeaders(16384);
  // Spreads the headers over boards 1 to 200: 16384 = 81 * 200 + 184, so boards 1 to 184 get 82
  // each and the rest 81.
  for (std::size_t i = 0; i < headers.size(); ++i)
    headers[i].Board = static_cast<uint8_t>(1 + i % 200);
  auto state = std::make_unique<reader::ReaderState>();
  for (auto _ : bench_state) {
    // The callback returns a header by value, so a copy per call is part of the measured time.
    echo::CountBoards(*state, static_cast<uint16_t>(headers.size()),
                      [&](uint16_t r) { return headers[r]; });
    benchmark::DoNotOptimize(state->AreaTable[1].UnreadCount);
  }
}
BENCHMARK(BM_CountBoards);

}  // namespace
