/*
 * Sorts the list through working copies and writes the row texts back only at the end. SortRows
 * copies the rows twice, upper-cased for comparing and unchanged for the result, and adds calendar
 * keys when sorting by date; low memory during this copying ends the call before anything in the
 * list has moved. Sorter then quicksorts the copies together with a permutation and the entry
 * states, first by the chosen key and then by number within runs of equal subjects.
 */
#include "reader/echo/row_sorter.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/text.h"
#include "reader/common/list_date.h"

namespace echo {
namespace {

// Rows are sorted through their upper-cased copies; the permutation records
// where each row came from so the row texts can be put in order at the end.
// The date key compares the rows' date keys (ListDateSortKey of the text from
// the date column), which move along with the rows; `dates` is empty unless
// the rows are sorted by date.
class Sorter {
 public:
  Sorter(std::vector<std::string>& keys, std::vector<std::string>& dates,
         std::vector<uint16_t>& permutation,
         std::array<reader::EntryState, reader::kMaxEntries>& entries, reader::Progress& progress)
      : keys_(keys),
        dates_(dates),
        permutation_(permutation),
        entries_(entries),
        progress_(progress) {}

  // Hoare's partition around the middle row, as a recursive quicksort.
  void Sort(int l, int r, int key_column) {
    progress_.StepProgress(static_cast<uint16_t>(l));
    // The pivot is a copy, since swaps move the strings that KeyOf's views point into. It is read
    // before the range is checked, so there must be at least one row.
    const std::string pivot(KeyOf((l + r) / 2, key_column));
    if (l >= r) return;
    int i = l;
    int j = r;
    do {
      while (KeyOf(i, key_column) < pivot) ++i;
      while (pivot < KeyOf(j, key_column) && j > 0) --j;
      // Equal keys are swapped too, so ties end in no fixed order. For B, C, A the pivot is C: i
      // stops at 1 and j at 2, the swap gives B, A, C, and only rows 0..1 are sorted further.
      if (i <= j) {
        Swap(i, j);
        ++i;
        // At row 0 j stays put; i is at least 1 by now, so the loop still ends.
        if (j > 0) --j;
      }
    } while (j >= i);
    if (l < j) Sort(l, j, key_column);
    if (i < r) Sort(i, r, key_column);
  }

  static std::string_view Key(std::string_view upper, int key_column) {
    // Columns count from 1, so column 7 starts at offset 6. A row that ends before the column has
    // an empty key and sorts first.
    const std::size_t from = static_cast<std::size_t>(key_column - 1);
    return from < upper.size() ? upper.substr(from) : std::string_view();
  }

 private:
  std::string_view KeyOf(int row, int key_column) const {
    if (key_column == reader::kSortKeyDate && !dates_.empty()) return dates_[row];
    return Key(keys_[row], key_column);
  }

  // The tables indexed by row must move in step, or a row would end up with another row's date or
  // entry state.
  void Swap(int i, int j) {
    std::swap(keys_[i], keys_[j]);
    if (!dates_.empty()) std::swap(dates_[i], dates_[j]);
    std::swap(permutation_[i], permutation_[j]);
    std::swap(entries_[i], entries_[j]);
  }

  std::vector<std::string>& keys_;
  std::vector<std::string>& dates_;
  std::vector<uint16_t>& permutation_;
  std::array<reader::EntryState, reader::kMaxEntries>& entries_;
  reader::Progress& progress_;
};

// Polls at rows 0, 10, 20 and so on; with an empty function memory never counts as low.
bool MemoryLow(const LowMemoryTest& low_memory, int i) {
  return i % 10 == 0 && low_memory && low_memory();
}

SortOutcome OutOfMemory(reader::Progress& progress, reader::Reporter& reporter) {
  progress.CloseProgress();
  reporter.Error(SortOutOfMemoryText());
  return SortOutcome::kOutOfMemory;
}

}  // namespace

std::string SortOutOfMemoryText() {
  return std::string(1, reader::kCentre) +
         "Out of memory while sorting messageheaders.Messages will not be sorted";
}

SortOutcome SortRows(reader::ReaderState& state, uint16_t mode, reader::Progress& progress,
                     const LowMemoryTest& low_memory, reader::Reporter& reporter) {
  const int count = std::min<int>(state.RowCount[mode], reader::kMaxEntries);
  if (count == 0) return SortOutcome::kSorted;
  reader::RowTable& rows = state.Rows(mode);

  std::vector<uint16_t> permutation(count);
  std::iota(permutation.begin(), permutation.end(), uint16_t{0});
  std::vector<std::string> keys;
  keys.reserve(count);
  for (int i = 0; i < count; ++i) {
    keys.push_back(base::UpperAscii(rows[i]));
    if (MemoryLow(low_memory, i)) return OutOfMemory(progress, reporter);
  }
  std::vector<std::string> plain;
  plain.reserve(count);
  for (int i = 0; i < count; ++i) {
    plain.push_back(rows[i]);
    if (MemoryLow(low_memory, i)) return OutOfMemory(progress, reporter);
  }
  // Dates sort by the calendar, not by their two-digit years' bytes.
  std::vector<std::string> dates;
  if (state.SortKey == reader::kSortKeyDate) {
    dates.reserve(count);
    for (int i = 0; i < count; ++i) {
      dates.push_back(reader::ListDateSortKey(Sorter::Key(keys[i], reader::kSortKeyDate)));
      if (MemoryLow(low_memory, i)) return OutOfMemory(progress, reporter);
    }
  }

  Sorter sorter(keys, dates, permutation, state.EntryStates, progress);
  const uint16_t last = static_cast<uint16_t>(count - 1);
  progress.ShowProgress(kSortPass1Text, last);
  sorter.Sort(0, count - 1, state.SortKey);
  progress.CloseProgress();

  if (state.SortKey != reader::kSortKeyNumber) {
    progress.ShowProgress(kSortPass2Text, last);
    for (int start = 0; start < count;) {
      // This view points into keys[start], which the sort below may move, so it must not be used
      // after that sort.
      const std::string_view subject = Sorter::Key(keys[start], reader::kSortKeySubject);
      int end = start;
      while (end + 1 < count && Sorter::Key(keys[end + 1], reader::kSortKeySubject) == subject) {
        ++end;
      }
      if (end > start) sorter.Sort(start, end, reader::kSortKeyNumber);
      progress.StepProgress(static_cast<uint16_t>(end));
      start = end + 1;
    }
    progress.CloseProgress();
  }

  // permutation[i] is the old index of the row now at i. Each index occurs once, so no plain copy
  // is moved from twice.
  for (int i = 0; i < count; ++i) rows[i] = std::move(plain[permutation[i]]);
  return SortOutcome::kSorted;
}

}  // namespace echo
