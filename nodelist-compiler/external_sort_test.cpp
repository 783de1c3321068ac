/*
 * Drives the external sort through its callbacks: SortRecords runs an input procedure that calls
 * SortRelease, a less function, and an output procedure that loops on SortEnd and SortReturn. The
 * tests cover page sizing, runs in memory, runs through the work file, and failures of that file.
 * Many use a budget of 3696 bytes, which holds only 18 items of 80 bytes, so small inputs already
 * page. MakeItems supplies repeatable input and RunSort collects the output.
 */
#include "nodelist-compiler/external_sort.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "nodelist-compiler/test_support.h"

namespace nodelist {
namespace {

TEST(SortSizing, DividesTheBudgetIntoPages) {
  struct Case {
    const char* name;
    double budget;
    std::size_t item_size;
    SortSizing expected;
  };
  // A block is 128 bytes, so 508 blocks make 65024 bytes, and 65024 / 80 rounds down to 812 items.
  // The rows fit a reserve of 2000 bytes plus two items: 3696 - 2000 - 160 leaves 1536, or 512
  // bytes for each of 3 pages.
  const Case cases[] = {
      // avail 653200: 10 pages of 510 blocks, rounded down to 508.
      {"640 KB", 655360, 80, {10, 508, 65024, 812}},
      // avail 1536: at least 3 pages, 4 blocks each (not rounded below 21).
      {"three small pages", 3696, 80, {3, 4, 512, 6}},
      {"odd item size", 3696 - 160 + 14, 7, {3, 4, 512, 73}},
      // avail 999997840: 15260 pages of 511 blocks, rounded to 508.
      {"large budget", 1e9, 80, {15260, 508, 65024, 812}},
      {"item larger than a page", 3696 - 160 + 1200, 600, {3, 4, 512, 0}},
      {"nothing left", 2100, 80, {3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SortSizing s = ComputeSortSizing(c.budget, c.item_size);
    EXPECT_EQ(s.pages, c.expected.pages);
    EXPECT_EQ(s.blocks, c.expected.blocks);
    EXPECT_EQ(s.page_bytes, c.expected.page_bytes);
    EXPECT_EQ(s.items_per_page, c.expected.items_per_page);
  }
}

// A refused sort must not run input, comparison or output: all three raise the same counter, which
// has to stay 0.
TEST(ExternalSort, RefusesBeforeCallingAnything) {
  struct Case {
    const char* name;
    std::size_t item_size;
    std::size_t budget;
    SortError expected;
  };
  const Case cases[] = {
      {"item size 1", 1, 1 << 20, SortError::kItemTooSmall},
      {"item size 0", 0, 1 << 20, SortError::kItemTooSmall},
      {"page holds no item", 600, 3696, SortError::kNoMemory},
      {"budget below the reserve", 80, 1000, SortError::kNoMemory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExternalSort sort({c.budget, ""});
    int calls = 0;
    auto count = [&] { ++calls; };
    auto less = [&](const uint8_t*, const uint8_t*) { return ++calls, false; };
    EXPECT_EQ(sort.SortRecords(c.item_size, count, less, count), c.expected);
    EXPECT_EQ(calls, 0);
  }
}

// The output procedure runs even without items. The flag starts false, so never calling it would
// fail the test too.
TEST(ExternalSort, ZeroItems) {
  TempDir dir;
  ExternalSort sort({3696, dir.path()});
  bool ended_at_once = false;
  auto nothing = [] {};
  auto less = [](const uint8_t*, const uint8_t*) { return false; };
  auto output = [&] { ended_at_once = sort.SortEnd(); };
  EXPECT_EQ(sort.SortRecords(80, nothing, less, output), SortError::kNone);
  EXPECT_TRUE(ended_at_once);
  EXPECT_FALSE(sort.used_work_file());
}

// Items carry a key with many duplicates in their first four bytes and their
// release number behind it, so that the result shows both order and payload.
std::vector<std::vector<uint8_t>> MakeItems(int count, std::size_t item_size) {
  std::vector<std::vector<uint8_t>> items;
  // The fixed seed and wrapping 32-bit arithmetic give the same keys on each run. Keys lie in 0 to
  // 996, so more than 997 items must contain duplicates.
  uint32_t state = 12345;
  for (int n = 0; n < count; ++n) {
    state = state * 1103515245u + 12345u;
    uint32_t key = (state >> 8) % 997;
    std::vector<uint8_t> item(item_size, static_cast<uint8_t>(n));
    // The key is stored high byte first so that memcmp in KeyLess orders it as a number: 258
    // becomes 0, 0, 1, 2.
    for (int b = 0; b < 4 && b < static_cast<int>(item_size); ++b) item[b] = key >> (24 - 8 * b);
    // The release number is stored low byte first: 300 becomes 44, 1, 0. With the key it exactly
    // fills the smallest item used here, 7 bytes.
    for (int b = 0; b < 3 && 4 + b < static_cast<int>(item_size); ++b) item[4 + b] = n >> (8 * b);
    items.push_back(item);
  }
  return items;
}

bool KeyLess(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 4) < 0; }

// Whether both hold the same items, in any order.
bool SameItems(std::vector<std::vector<uint8_t>> a, std::vector<std::vector<uint8_t>> b) {
  // Sorting both sides drops the order but keeps duplicates, so a lost item replaced by a second
  // copy of another still shows.
  auto as_text = [](const std::vector<std::vector<uint8_t>>& items) {
    std::vector<std::string> texts;
    for (const auto& item : items) texts.emplace_back(item.begin(), item.end());
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  return as_text(a) == as_text(b);
}

struct SortRun {
  SortError result;
  std::vector<std::vector<uint8_t>> out;
  bool work_file_during_output = false;
  bool used_work_file = false;
};

SortRun RunSort(ExternalSort& sort, const std::vector<std::vector<uint8_t>>& items,
                std::size_t item_size, const TempDir& dir) {
  SortRun run;
  auto input = [&] {
    for (const auto& item : items) sort.SortRelease(item);
  };
  auto output = [&] {
    run.work_file_during_output = dir.Has(kSortWorkFileName);
    while (!sort.SortEnd()) {
      // A fresh, prefilled buffer makes bytes that SortReturn leaves unwritten stand out instead
      // of repeating the previous item.
      std::vector<uint8_t> item(item_size, 0xEE);
      sort.SortReturn(item);
      run.out.push_back(item);
    }
  };
  run.result = sort.SortRecords(item_size, input, KeyLess, output);
  run.used_work_file = sort.used_work_file();
  return run;
}

TEST(ExternalSort, WorkFileRunEqualsInMemoryRun) {
  struct Case {
    const char* name;
    std::size_t item_size;
    std::size_t budget;
    int count;
    bool uses_work_file;
  };
  // At 3696 bytes a page holds 512 / 80 = 6 items, so 3 pages take 18 items and the 19th needs the
  // work file. 5000 items of 80 bytes are 400000 bytes, over the 300000 budget but well under 64
  // MiB.
  const Case cases[] = {
      {"three pages of 512 bytes", 80, 3696, 3000, true},
      {"items not filling a page", 7, 3696, 4000, true},
      {"five large pages", 80, 300000, 5000, true},
      {"exactly the memory pages", 80, 3696, 18, false},
      {"one item more", 80, 3696, 19, true},
      {"all in memory", 80, 64 << 20, 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto items = MakeItems(c.count, c.item_size);
    ExternalSort sort({c.budget, dir.path()});
    SortRun run = RunSort(sort, items, c.item_size, dir);
    EXPECT_EQ(run.result, SortError::kNone);
    EXPECT_EQ(run.used_work_file, c.uses_work_file);
    EXPECT_EQ(run.work_file_during_output, c.uses_work_file);
    // The sort object is still alive here, so SortRecords itself must have removed the work file,
    // not the destructor.
    EXPECT_FALSE(dir.Has(kSortWorkFileName));

    // The same items, keys in order; equal keys may come in any order.
    auto expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return KeyLess(a.data(), b.data()); });
    ASSERT_EQ(run.out.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      ASSERT_EQ(std::memcmp(run.out[k].data(), expected[k].data(), 4), 0) << "at " << k;
    }
    auto sorted_out = run.out;
    EXPECT_TRUE(SameItems(sorted_out, expected));
  }
}

// Which pages stay in memory is the sort's own choice and must never show in
// its result: with any budget the items come out exactly as an all-in-memory
// run gives them, equal keys in the same order too.
TEST(ExternalSort, PagingNeverChangesTheOrder) {
  // 20000 items over 997 keys give about 20 items a key, so ties are plentiful. They take 1600000
  // bytes, twice the largest budget tried below.
  constexpr int kCount = 20000;
  auto items = MakeItems(kCount, 80);
  TempDir dir;
  ExternalSort in_memory({64 << 20, dir.path()});
  const SortRun expected = RunSort(in_memory, items, 80, dir);
  ASSERT_FALSE(expected.used_work_file);
  // 3 slots of 6 items; 3 of 512; 13 of 761 (half of the items in memory).
  for (std::size_t budget : {std::size_t{3696}, std::size_t{198000}, std::size_t{800000}}) {
    SCOPED_TRACE(budget);
    ExternalSort sort({budget, dir.path()});
    const SortRun run = RunSort(sort, items, 80, dir);
    EXPECT_EQ(run.result, SortError::kNone);
    EXPECT_TRUE(run.used_work_file);
    ASSERT_EQ(run.out.size(), expected.out.size());
    // Compares whole items, release number included, so a swap of two equal keys fails here.
    for (std::size_t k = 0; k < run.out.size(); ++k) ASSERT_EQ(run.out[k], expected.out[k]) << k;
  }
}

TEST(ExternalSort, OneObjectRunsSortAfterSort) {
  TempDir dir;
  ExternalSort sort({3696, dir.path()});
  // Repeating a size and then changing it shows whether state from one sort disturbs the next.
  // Even at 7 bytes, 700 items take 4900 bytes, more than the budget, so each round pages.
  for (std::size_t item_size : {80, 80, 7}) {
    SCOPED_TRACE(item_size);
    auto items = MakeItems(700, item_size);
    SortRun run = RunSort(sort, items, item_size, dir);
    EXPECT_EQ(run.result, SortError::kNone);
    ASSERT_EQ(run.out.size(), items.size());
    for (std::size_t k = 1; k < run.out.size(); ++k) {
      ASSERT_FALSE(KeyLess(run.out[k].data(), run.out[k - 1].data())) << "at " << k;
    }
    EXPECT_TRUE(SameItems(run.out, items));
  }
}

TEST(ExternalSort, WorkFileThatCannotBeCreated) {
  TempDir dir;
  // The directory does not exist, hence ENOENT, and 100 items are more than the 18 that fit in
  // memory. The error is reported only by SortRecords: SortRelease goes on accepting items, and
  // SortEnd is true at once.
  ExternalSort sort({3696, dir.path() + "/missing"});
  auto items = MakeItems(100, 80);
  int released = 0;
  auto input = [&] {
    for (const auto& item : items) sort.SortRelease(item), ++released;
  };
  int comparisons = 0;
  auto less = [&](const uint8_t* a, const uint8_t* b) { return ++comparisons, KeyLess(a, b); };
  bool ended_at_once = false;
  auto output = [&] { ended_at_once = sort.SortEnd(); };
  EXPECT_EQ(sort.SortRecords(80, input, less, output), SortError::kWorkCreate);
  EXPECT_EQ(released, 100);  // the input procedure runs to its end
  EXPECT_EQ(comparisons, 0);
  EXPECT_TRUE(ended_at_once);
  EXPECT_EQ(sort.os_error(), ENOENT);
}

TEST(ExternalSort, WorkFileThatCannotBeWritten) {
  TempDir dir;
  // On Linux /dev/full can be opened for writing but fails each write with ENOSPC, so creation
  // passes and the first page write fails.
  std::filesystem::create_symlink("/dev/full", dir.File(kSortWorkFileName));
  ExternalSort sort({3696, dir.path()});
  auto items = MakeItems(100, 80);
  auto input = [&] {
    for (const auto& item : items) sort.SortRelease(item);
  };
  bool ended_at_once = false;
  auto output = [&] { ended_at_once = sort.SortEnd(); };
  EXPECT_EQ(sort.SortRecords(80, input, KeyLess, output), SortError::kWorkWrite);
  EXPECT_TRUE(ended_at_once);
  EXPECT_NE(sort.os_error(), 0);
}

TEST(ExternalSort, WorkFileThatCannotBeRead) {
  TempDir dir;
  ExternalSort sort({3696, dir.path()});
  auto items = MakeItems(300, 80);
  auto input = [&] {
    for (const auto& item : items) sort.SortRelease(item);
  };
  int returned = 0;
  // The loop ends only if SortEnd turns true after the failed read. Pages still in memory may be
  // returned first, so the test expects fewer than 300 items, not none.
  auto output = [&] {
    // The work file loses its pages: the next page read transfers nothing.
    std::filesystem::resize_file(dir.File(kSortWorkFileName), 0);
    std::vector<uint8_t> item(80);
    while (!sort.SortEnd()) sort.SortReturn(item), ++returned;
  };
  EXPECT_EQ(sort.SortRecords(80, input, KeyLess, output), SortError::kWorkRead);
  EXPECT_LT(returned, 300);
  EXPECT_FALSE(dir.Has(kSortWorkFileName));
}

TEST(ExternalSort, InconsistentLessStaysInsideTheItems) {
  TempDir dir;
  auto items = MakeItems(500, 80);
  ExternalSort sort({3696, dir.path()});
  auto input = [&] {
    for (const auto& item : items) sort.SortRelease(item);
  };
  // Even an item compared with itself is less, so no order can be expected. Scans that rely on the
  // comparison to stop them would leave the items; the count of 500 must still hold.
  auto always = [](const uint8_t*, const uint8_t*) { return true; };
  int returned = 0;
  auto output = [&] {
    std::vector<uint8_t> item(80);
    while (!sort.SortEnd()) sort.SortReturn(item), ++returned;
  };
  EXPECT_EQ(sort.SortRecords(80, input, always, output), SortError::kNone);
  EXPECT_EQ(returned, 500);
}

}  // namespace
}  // namespace nodelist
