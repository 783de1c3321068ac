#pragma once

// A general-purpose external sort of fixed-size items. It keeps as many items
// as the memory budget allows in page buffers ("slots") and swaps the rest to
// the work file SOWRK.$$$. The caller hands over three procedures: the input
// procedure releases every item with SortRelease, the less function orders
// two items, and the output procedure takes the items back in order with
// SortReturn until SortEnd.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace nodelist {

enum class SortError : int {
  kNone = 0,
  kNoMemory = 3,      // a page would hold no item
  kItemTooSmall = 8,  // item size of 1 byte or less
  kTooManyItems = 9,  // the item count reached kMaxSortItems
  kWorkWrite = 10,    // a write to the work file transferred nothing
  kWorkRead = 11,     // a read from the work file transferred nothing
  kWorkCreate = 12,   // the work file cannot be created
};

inline constexpr char kSortWorkFileName[] = "SOWRK.$$$";
inline constexpr int64_t kMaxSortItems = 2147483647;
inline constexpr std::size_t kSortBlockSize = 128;

// How a memory budget is divided: NPages slots of PageBytes each.
struct SortSizing {
  int64_t pages = 0;           // NPages
  int64_t blocks = 0;          // 128-byte blocks per page
  int64_t page_bytes = 0;      // PageBytes, at most 65,536
  int64_t items_per_page = 0;  // 0 or less when the budget is too small
};

// `memory_budget` plays the part of the largest free memory block.
SortSizing ComputeSortSizing(double memory_budget, std::size_t item_size);

struct SortOptions {
  std::size_t memory_budget = 0;
  std::string work_directory;  // where SOWRK.$$$ goes; empty for the current directory
};

class ExternalSort {
 public:
  explicit ExternalSort(SortOptions options);
  ~ExternalSort();
  ExternalSort(const ExternalSort&) = delete;
  ExternalSort& operator=(const ExternalSort&) = delete;

  // Runs a whole sort and returns only when `output` has returned. `input`
  // and `output` are called with no arguments; `less(a, b)` gets pointers to
  // two items (one may be the pivot copy) and says whether a comes first.
  // One object runs any number of sorts, one after the other.
  template <typename Input, typename Less, typename Output>
  [[nodiscard]] SortError SortRecords(std::size_t item_size, Input&& input, Less&& less,
                                      Output&& output);

  // Copies `item` into the sort (a shorter span is padded with zeros). Only
  // acts while the input procedure runs and no error is set.
  void SortRelease(std::span<const uint8_t> item);
  // True when every item has been returned or an error is set.
  bool SortEnd() const;
  // Copies the next item in sorted order into `buffer` (cut to its size).
  void SortReturn(std::span<uint8_t> buffer);
  // The next item in sorted order where it lies, valid until the next call;
  // null once SortEnd is true.
  const uint8_t* SortReturnInPlace();

  const SortSizing& sizing() const { return sizing_; }
  // Whether the last sort needed the work file.
  bool used_work_file() const { return used_work_file_; }
  // The operating system's error number behind errors 10, 11 and 12.
  int os_error() const { return os_error_; }

 private:
  enum class Phase { kIdle, kInput, kOutput };
  struct Slot {
    int64_t page = 0;
    bool changed = false;
  };
  // An item the quicksort walks over: where it is while its page stays in memory.
  struct Cursor {
    int64_t index = 0;
    int64_t position = 0;  // within its page
    int32_t slot = 0;
    uint8_t* address = nullptr;  // null when its page must be brought in again
  };

  SortError Begin(std::size_t item_size);
  void EndInput();
  SortError End();
  template <typename Less>
  void Quicksort(Less& less);

  uint8_t* SlotBuffer(int64_t slot) { return arena_.get() + slot * sizing_.page_bytes; }
  // Makes sure the page of item `index` is in a slot, keeping the pages of
  // items `keep1` and `keep2`: the slot, or -1 on a work-file error. It deals
  // in plain numbers, so that the quicksort's cursors can stay in registers.
  int32_t BringIn(int64_t index, int64_t keep1, int64_t keep2);
  bool Place(Cursor& item, int64_t keep1, int64_t keep2) {
    const int64_t page = item.index / sizing_.items_per_page;
    int32_t slot = last_slot_;
    // Most placings are in the page placed last (the many small ranges at the
    // bottom of the sort): that one needs neither a lookup nor a new place
    // in the order of use.
    if (slot < 0 || slots_[slot].page != page || error_ != SortError::kNone) {
      slot = BringIn(item.index, keep1, keep2);
      if (slot < 0) return false;
      last_slot_ = slot;
    }
    item.slot = slot;
    item.position = item.index - page * sizing_.items_per_page;
    item.address = SlotBuffer(slot) + item.position * item_size_;
    return true;
  }
  bool Locate(Cursor& item, int64_t keep1, int64_t keep2) {
    return item.address != nullptr || Place(item, keep1, keep2);
  }
  void Advance(Cursor& c) {
    ++c.index;
    if (++c.position == sizing_.items_per_page) {
      c.position = 0;
      c.address = nullptr;
    } else if (c.address != nullptr) {
      c.address += item_size_;
    }
  }
  void StepBack(Cursor& c) {
    --c.index;
    if (c.position == 0) {
      c.address = nullptr;
      c.position = sizing_.items_per_page - 1;
    } else {
      --c.position;
      if (c.address != nullptr) c.address -= item_size_;
    }
  }
  // Items are copied and exchanged sixteen bytes at a time, which keeps the
  // copies inline for items of any size; the exchange buffer is that small.
  static constexpr std::size_t kChunk = 16;
  void CopyItem(uint8_t* to, const uint8_t* from) const {
    std::size_t k = 0;
    for (; k + kChunk <= item_size_; k += kChunk) std::memcpy(to + k, from + k, kChunk);
    for (; k < item_size_; ++k) to[k] = from[k];
  }
  void SwapItems(uint8_t* a, uint8_t* b) const {
    std::size_t k = 0;
    for (; k + kChunk <= item_size_; k += kChunk) {
      uint8_t x[kChunk], y[kChunk];
      std::memcpy(x, a + k, kChunk);
      std::memcpy(y, b + k, kChunk);
      std::memcpy(a + k, y, kChunk);
      std::memcpy(b + k, x, kChunk);
    }
    for (; k < item_size_; ++k) std::swap(a[k], b[k]);
  }
  // The two scans of a partition: `c` moves up while it is below `right`
  // and its item comes before the pivot (down while above `left` and the
  // pivot comes before its item), bringing in each page it enters while the
  // pages of `keep1` and `keep2` stay. Within a page the item is found by
  // its address alone. False on a work-file error.
  template <typename Less>
  bool ScanUp(Cursor& c, int64_t right, const uint8_t* pivot, Less& less, int64_t keep1,
              int64_t keep2) {
    while (true) {
      if (!Locate(c, keep1, keep2)) return false;
      const int64_t end = std::min(right, c.index + (sizing_.items_per_page - 1 - c.position));
      const uint8_t* item = c.address;
      int64_t k = c.index;
      while (k < end && less(item, pivot)) {
        ++k;
        item += item_size_;
      }
      c.position += k - c.index;
      c.address += (k - c.index) * static_cast<int64_t>(item_size_);
      c.index = k;
      // Stopped inside the page, or at `right`: done. At the page's last
      // item the scan goes on into the next page when that item comes first.
      if (k < end || k == right || !less(static_cast<const uint8_t*>(c.address), pivot)) {
        return true;
      }
      Advance(c);
    }
  }
  template <typename Less>
  bool ScanDown(Cursor& c, int64_t left, const uint8_t* pivot, Less& less, int64_t keep1,
                int64_t keep2) {
    while (true) {
      if (!Locate(c, keep1, keep2)) return false;
      const int64_t end = std::max(left, c.index - c.position);
      const uint8_t* item = c.address;
      int64_t k = c.index;
      while (k > end && less(pivot, item)) {
        --k;
        item -= item_size_;
      }
      c.position -= c.index - k;
      c.address -= (c.index - k) * static_cast<int64_t>(item_size_);
      c.index = k;
      if (k > end || k == left || !less(pivot, static_cast<const uint8_t*>(c.address))) {
        return true;
      }
      StepBack(c);
    }
  }
  bool CreateWorkFile();
  // Asks the file system to set aside the work file's space up to `end`.
  void Reserve(int64_t end);
  bool WritePage(int64_t slot);
  bool ReadPage(int64_t slot, int64_t page);
  // Gives the slots their first order of use: slot k used k-th.
  void ResetUseOrder();
  // The slot that `page` is read into, while the pages of the two kept items
  // stay. Pages go in the order they will be needed again, as far as the
  // quicksort's course shows it: first those outside the range being
  // partitioned, then those its scans have passed, last those still ahead
  // of them. So a partition does not push out the pages ahead of its scans,
  // and a range that fits into the slots is read only once.
  int32_t ChooseVictim(int64_t low_item, int64_t high_item, int64_t keep_page1,
                       int64_t keep_page2) const;
  bool LowerSideGoesFirst(int64_t low, int64_t high, int64_t low_item, int64_t high_item) const;

  SortOptions options_;
  SortSizing sizing_;
  std::size_t item_size_ = 0;
  Phase phase_ = Phase::kIdle;
  SortError error_ = SortError::kNone;
  struct FreeArena {
    void operator()(uint8_t* arena) const;
  };
  // The slots' page buffers, back to back. They stay reserved after a sort
  // for the next sort of the same size (the compiler sorts the same records
  // twice) and are given back when the sort object goes.
  std::unique_ptr<uint8_t[], FreeArena> arena_;
  std::size_t arena_bytes_ = 0;
  std::vector<Slot> slots_;
  std::vector<int32_t> slot_of_page_;  // -1 while a page is not in memory
  std::vector<uint64_t> last_use_;  // when each slot was used last, by use_clock_
  uint64_t use_clock_ = 0;
  int32_t last_slot_ = -1;  // the slot Place used last
  // The range being partitioned (all of the items while SortReturn hands
  // them out) and the exchanges its partition has made so far.
  int64_t range_left_ = 0, range_right_ = 0;
  int64_t partition_swaps_ = 0;
  std::vector<uint8_t> pivot_;
  int64_t count_ = 0;
  int64_t release_page_ = 0;
  int64_t release_position_ = 0;
  Cursor return_;  // the next item SortReturn hands out
  int work_fd_ = -1;
  int64_t reserved_bytes_ = 0;
  std::string work_path_;
  bool used_work_file_ = false;
  int os_error_ = 0;
};

template <typename Input, typename Less, typename Output>
SortError ExternalSort::SortRecords(std::size_t item_size, Input&& input, Less&& less,
                                    Output&& output) {
  SortError begun = Begin(item_size);
  if (begun != SortError::kNone) return begun;
  phase_ = Phase::kInput;
  input();
  EndInput();
  if (error_ == SortError::kNone) Quicksort(less);
  range_left_ = 0;
  range_right_ = count_;
  phase_ = Phase::kOutput;
  output();
  return End();
}

// Quicksort without recursion. The larger part of every split is stacked and
// the smaller one sorted first, so the stack never holds more than 32 ranges.
// The scans also stop at the range's ends, which a consistent less function
// never reaches, so that an inconsistent one cannot lead outside the items.
template <typename Less>
void ExternalSort::Quicksort(Less& less) {
  struct Range {
    int64_t left, right;
  };
  std::array<Range, 32> stack;
  std::size_t top = 0;
  if (count_ > 0) stack[top++] = {0, count_ - 1};
  uint8_t* pivot = pivot_.data();
  while (top > 0) {
    auto [left, right] = stack[--top];
    while (left < right) {
      range_left_ = left;
      range_right_ = right;
      partition_swaps_ = 0;
      Cursor i{left, left % sizing_.items_per_page};
      Cursor j{right, right % sizing_.items_per_page};
      Cursor mid{(left + right) / 2, ((left + right) / 2) % sizing_.items_per_page};
      if (!Place(mid, i.index, j.index)) return;
      CopyItem(pivot, mid.address);
      do {
        if (!ScanUp(i, right, pivot, less, j.index, mid.index)) return;
        if (!ScanDown(j, left, pivot, less, i.index, mid.index)) return;
        if (i.index <= j.index) {
          if (i.index != j.index) {
            SwapItems(i.address, j.address);
            ++partition_swaps_;
            slots_[i.slot].changed = true;
            slots_[j.slot].changed = true;
          }
          Advance(i);
          StepBack(j);
        }
      } while (i.index <= j.index);
      if (j.index - left < right - i.index) {
        if (i.index < right) stack[top++] = {i.index, right};
        right = j.index;
      } else {
        if (left < j.index) stack[top++] = {left, j.index};
        left = i.index;
      }
    }
  }
}

}  // namespace nodelist
