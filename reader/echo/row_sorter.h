#pragma once

#include <cstdint>

#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"
#include "reader/echo/header_scan.h"

namespace echo {

inline constexpr const char* kSortPass1Text = "Sorting pass 1/2";
inline constexpr const char* kSortPass2Text = "Sorting pass 2/2";

enum class SortOutcome { kSorted, kOutOfMemory };

// Sorts rows 0..RowCount[mode]-1 of the list of `mode` (an echo or netmail
// list) by state.SortKey: the key of a row is its upper-cased text from
// column SortKey (1, 7, 27 or 43) to the end, compared byte by byte, except
// that by date the date it starts with is compared as a calendar date
// (ListDateSortKey): 27-01-05 comes after 99-12-31. Unless the key is the
// number, a second pass puts each run of consecutive rows with equal
// upper-cased subjects (from column 43) in number order. EntryStates move
// with their rows. Each pass shows its progress box. When memory runs
// low while the working copies are made, the error box is shown and the list
// stays as it was.
SortOutcome SortRows(reader::ReaderState& state, uint16_t mode, reader::Progress& progress,
                     const LowMemoryTest& low_memory, reader::Reporter& reporter);

std::string SortOutOfMemoryText();

}  // namespace echo
