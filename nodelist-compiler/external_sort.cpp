#include "nodelist-compiler/external_sort.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/os/file_lookup.h"

namespace nodelist {

namespace {
constexpr double kMaxPageBytes = 65534;
constexpr double kReserve = 2000;
// The slots' buffers in one block. The block is reserved, not touched: the
// system provides its memory as items arrive, so a small list costs little of
// a large budget. Large pages are asked for because the sort walks the block
// from end to end many times.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// How many slots the choice of the slot for an incoming page counts, at most,
// to see which side of a partition holds more of them.
constexpr std::size_t kSlotSample = 512;
// How much of the work file is set aside at a time beyond what it holds:
// enough to save the file system most of its work per page, little enough
// that a nearly full disk loses no more than this to the reserve.
constexpr int64_t kReserveStep = int64_t{4} << 20;

uint8_t* AllocateArena(std::size_t bytes) {
  std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* block = std::aligned_alloc(kLargePage, rounded);
  if (block != nullptr) ::madvise(block, rounded, MADV_HUGEPAGE);
  return static_cast<uint8_t*>(block);
}

}  // namespace

void ExternalSort::FreeArena::operator()(uint8_t* arena) const { std::free(arena); }

SortSizing ComputeSortSizing(double memory_budget, std::size_t item_size) {
  SortSizing s;
  double avail = memory_budget - 2.0 * static_cast<double>(item_size) - kReserve;
  s.pages = std::max<int64_t>(static_cast<int64_t>(std::trunc(avail / kMaxPageBytes)) + 1, 3);
  s.blocks = static_cast<int64_t>(std::trunc(avail / kSortBlockSize)) / s.pages;
  if (s.blocks > 20) s.blocks -= s.blocks % 4;
  s.page_bytes = s.blocks * static_cast<int64_t>(kSortBlockSize);
  s.items_per_page = s.page_bytes > 0 ? s.page_bytes / static_cast<int64_t>(item_size) : 0;
  return s;
}

ExternalSort::ExternalSort(SortOptions options) : options_(std::move(options)) {
  work_path_ = os::JoinPath(options_.work_directory, kSortWorkFileName);
}

ExternalSort::~ExternalSort() {
  if (work_fd_ >= 0) {
    ::close(work_fd_);
    ::unlink(work_path_.c_str());
  }
}

SortError ExternalSort::Begin(std::size_t item_size) {
  used_work_file_ = false;
  os_error_ = 0;
  if (item_size <= 1) return SortError::kItemTooSmall;
  sizing_ = ComputeSortSizing(static_cast<double>(options_.memory_budget), item_size);
  if (sizing_.items_per_page <= 0) return SortError::kNoMemory;

  std::size_t arena_bytes = static_cast<std::size_t>(sizing_.pages * sizing_.page_bytes);
  if (!arena_ || arena_bytes_ != arena_bytes) {
    arena_.reset();
    arena_.reset(AllocateArena(arena_bytes));
    arena_bytes_ = arena_ ? arena_bytes : 0;
  }
  if (!arena_) return SortError::kNoMemory;
  item_size_ = item_size;
  slots_.assign(sizing_.pages, Slot{});
  slot_of_page_.assign(sizing_.pages, -1);
  for (int64_t k = 0; k < sizing_.pages; ++k) {
    slots_[k].page = k;
    slot_of_page_[k] = static_cast<int32_t>(k);
  }
  ResetUseOrder();
  last_slot_ = -1;
  pivot_.assign(item_size, 0);
  count_ = 0;
  release_page_ = 0;
  release_position_ = 0;
  return_ = Cursor{};
  error_ = SortError::kNone;
  return SortError::kNone;
}

void ExternalSort::SortRelease(std::span<const uint8_t> item) {
  if (phase_ != Phase::kInput || error_ != SortError::kNone) return;
  if (count_ == kMaxSortItems) {
    error_ = SortError::kTooManyItems;
    return;
  }
  if (release_position_ == 0 && release_page_ >= sizing_.pages) {
    // Memory is full: the last slot takes each further page in turn, and the
    // page it held goes to the work file.
    if (work_fd_ < 0 && !CreateWorkFile()) return;
    int64_t last = sizing_.pages - 1;
    if (!WritePage(last)) return;
    slot_of_page_[slots_[last].page] = -1;
    slots_[last].page = release_page_;
    if (static_cast<int64_t>(slot_of_page_.size()) <= release_page_) {
      slot_of_page_.resize(release_page_ + 1, -1);
    }
    slot_of_page_[release_page_] = static_cast<int32_t>(last);
  }
  uint8_t* place = SlotBuffer(slot_of_page_[release_page_]) + release_position_ * item_size_;
  std::size_t n = std::min(item.size(), item_size_);
  if (n == item_size_) {
    CopyItem(place, item.data());
  } else {
    std::memcpy(place, item.data(), n);
    std::memset(place + n, 0, item_size_ - n);
  }
  ++count_;
  if (++release_position_ == sizing_.items_per_page) {
    release_position_ = 0;
    ++release_page_;
  }
}

void ExternalSort::EndInput() {
  for (Slot& slot : slots_) slot.changed = true;
}

bool ExternalSort::SortEnd() const {
  return phase_ != Phase::kOutput || error_ != SortError::kNone || return_.index >= count_;
}

void ExternalSort::SortReturn(std::span<uint8_t> buffer) {
  if (const uint8_t* item = SortReturnInPlace()) {
    std::memcpy(buffer.data(), item, std::min(buffer.size(), item_size_));
  }
}

const uint8_t* ExternalSort::SortReturnInPlace() {
  if (SortEnd()) return nullptr;
  // Only SortReturn brings pages in now, so the item's page stays until the
  // next item is on another page.
  if (!Locate(return_, count_ - 1, count_ - 1)) return nullptr;
  const uint8_t* item = return_.address;
  Advance(return_);
  return item;
}

SortError ExternalSort::End() {
  if (work_fd_ >= 0) {
    ::close(work_fd_);
    ::unlink(work_path_.c_str());
    work_fd_ = -1;
  }
  slots_ = {};
  slot_of_page_ = {};
  pivot_ = {};
  phase_ = Phase::kIdle;
  return error_;
}

int32_t ExternalSort::BringIn(int64_t index, int64_t keep1, int64_t keep2) {
  if (error_ != SortError::kNone) return -1;
  const int64_t per_page = sizing_.items_per_page;
  int64_t page = index / per_page;
  if (page >= static_cast<int64_t>(slot_of_page_.size())) slot_of_page_.resize(page + 1, -1);
  int32_t slot = slot_of_page_[page];
  if (slot < 0) {
    // There are at least three slots, so one holds neither kept page.
    const int32_t victim =
        ChooseVictim(std::min({index, keep1, keep2}), std::max({index, keep1, keep2}),
                     keep1 / per_page, keep2 / per_page);
    if (slots_[victim].changed && !WritePage(victim)) return -1;
    if (!ReadPage(victim, page)) return -1;
    slot_of_page_[slots_[victim].page] = -1;
    slots_[victim] = Slot{page, false};
    slot_of_page_[page] = static_cast<int32_t>(victim);
    slot = victim;
  }
  last_use_[slot] = use_clock_++;
  return slot;
}

void ExternalSort::ResetUseOrder() {
  const std::size_t n = slots_.size();
  last_use_.resize(n);
  for (std::size_t k = 0; k < n; ++k) last_use_[k] = k;
  use_clock_ = n;
}

int32_t ExternalSort::ChooseVictim(int64_t low_item, int64_t high_item, int64_t keep_page1,
                                   int64_t keep_page2) const {
  const int64_t per_page = sizing_.items_per_page;
  // The partition still has to scan the pages from `low` to `high` (or
  // SortReturn still to hand them out): they stay while anything else can go.
  const int64_t low = low_item / per_page;
  const int64_t high = high_item / per_page;
  const int64_t first = range_left_ / per_page;
  const int64_t last = range_right_ / per_page;
  // One look at every slot finds the least recently used slot of each
  // group, an unchanged one and a changed one apart (an unchanged one need
  // not be written out). The kept pages are in no group.
  enum Group { kOutside, kBelow, kAbove, kAhead, kKept, kGroups };
  uint64_t oldest_use[kGroups][2];
  int32_t oldest_slot[kGroups][2];
  for (int g = 0; g < kGroups; ++g) {
    for (int changed = 0; changed < 2; ++changed) {
      oldest_use[g][changed] = UINT64_MAX;
      oldest_slot[g][changed] = -1;
    }
  }
  const int32_t n = static_cast<int32_t>(slots_.size());
  for (int32_t slot = 0; slot < n; ++slot) {
    const int64_t p = slots_[slot].page;
    const int g = p < first || p > last               ? kOutside
                  : p < low                           ? kBelow
                  : p > high                          ? kAbove
                  : p != keep_page1 && p != keep_page2 ? kAhead
                                                      : kKept;
    const int changed = slots_[slot].changed ? 1 : 0;
    if (last_use_[slot] < oldest_use[g][changed]) {
      oldest_use[g][changed] = last_use_[slot];
      oldest_slot[g][changed] = slot;
    }
  }
  auto oldest_of = [&](int g) {
    return oldest_slot[g][0] >= 0 ? oldest_slot[g][0] : oldest_slot[g][1];
  };
  // First the pages outside the range: finished, or of a range stacked for later.
  if (int32_t slot = oldest_of(kOutside); slot >= 0) return slot;
  // Then the pages the scans have passed, one side before the other; on each
  // side the oldest, the farthest from where the scans meet.
  const int32_t below = oldest_of(kBelow), above = oldest_of(kAbove);
  if (below >= 0 && above >= 0) {
    return LowerSideGoesFirst(low, high, low_item, high_item) ? below : above;
  }
  if (below >= 0) return below;
  if (above >= 0) return above;
  // Else the least recently used slot that holds neither kept page; of
  // three slots one does.
  return oldest_of(kAhead);
}

bool ExternalSort::LowerSideGoesFirst(int64_t low, int64_t high, int64_t low_item,
                                      int64_t high_item) const {
  // The passed pages are sorted again in the two parts of this split: the
  // smaller part at once, the larger one after it (the lower one when both
  // are as large), so the larger part's pages should go first. Which part
  // that is shows only at the end. While the two scans take turns (items
  // keep being exchanged), the part whose scan has come farther is likely
  // the larger.
  const int64_t first = range_left_ / sizing_.items_per_page;
  const int64_t last = range_right_ / sizing_.items_per_page;
  if (partition_swaps_ >= (low - first) + (last - high)) {
    return low_item - range_left_ >= range_right_ - high_item;
  }
  // Otherwise one scan runs alone through ordered items and says nothing of
  // the split: the side that holds more of its pages in memory gives one, so
  // that both parts keep the pages next to the split. The slots are counted
  // on a sample of at most kSlotSample of them.
  const std::size_t stride = std::max<std::size_t>(1, slots_.size() / kSlotSample);
  int64_t lower_pages = 0, upper_pages = 0;
  for (std::size_t k = 0; k < slots_.size(); k += stride) {
    const int64_t p = slots_[k].page;
    if (p < low && p >= first) ++lower_pages;
    if (p > high && p <= last) ++upper_pages;
  }
  return lower_pages >= upper_pages;
}

bool ExternalSort::CreateWorkFile() {
  work_fd_ = ::open(work_path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (work_fd_ < 0) {
    os_error_ = errno;
    error_ = SortError::kWorkCreate;
    return false;
  }
  used_work_file_ = true;
  // The pages still in memory get their places now; their contents follow
  // when they leave memory. The placeholder bytes are zeros.
  if (::ftruncate(work_fd_, (sizing_.pages - 1) * sizing_.page_bytes) != 0) {
    os_error_ = errno;
    error_ = SortError::kWorkWrite;
    return false;
  }
  reserved_bytes_ = 0;
  Reserve((sizing_.pages - 1) * sizing_.page_bytes);
  return true;
}

void ExternalSort::Reserve(int64_t end) {
  // Every page is written at least once, most of them more often. Space the
  // file system has set aside beforehand makes each first write cheaper.
  // Where it cannot be set aside (no such call, a full disk) the write
  // itself finds out.
  if (end <= reserved_bytes_) return;
  const int64_t upto = std::max(end, reserved_bytes_ + kReserveStep);
  if (::fallocate(work_fd_, FALLOC_FL_KEEP_SIZE, reserved_bytes_, upto - reserved_bytes_) == 0) {
    reserved_bytes_ = upto;
  } else {
    reserved_bytes_ = INT64_MAX;  // not asked again
  }
}

bool ExternalSort::WritePage(int64_t slot) {
  const uint8_t* data = SlotBuffer(slot);
  off_t offset = static_cast<off_t>(slots_[slot].page * sizing_.page_bytes);
  Reserve(offset + sizing_.page_bytes);
  int64_t done = 0;
  while (done < sizing_.page_bytes) {
    ssize_t n = ::pwrite(work_fd_, data + done, sizing_.page_bytes - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      os_error_ = n < 0 ? errno : ENOSPC;
      error_ = SortError::kWorkWrite;
      return false;
    }
    done += n;
  }
  slots_[slot].changed = false;
  return true;
}

bool ExternalSort::ReadPage(int64_t slot, int64_t page) {
  uint8_t* data = SlotBuffer(slot);
  off_t offset = static_cast<off_t>(page * sizing_.page_bytes);
  int64_t done = 0;
  int reason = EIO;  // what a read that meets the end of the file reports
  while (done < sizing_.page_bytes) {
    ssize_t n = ::pread(work_fd_, data + done, sizing_.page_bytes - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) reason = errno;
    if (n <= 0) break;
    done += n;
  }
  if (done == 0) {
    os_error_ = reason;
    error_ = SortError::kWorkRead;
    return false;
  }
  std::memset(data + done, 0, sizing_.page_bytes - done);
  return true;
}

}  // namespace nodelist
