#pragma once

#include <cstdint>
#include <functional>

#include "ftn/hudson/message_header.h"
#include "reader/common/reader_state.h"

namespace echo {

// Reads header record `record` (0-based) of the header file.
using HeaderReader = std::function<hudson::MessageHeader(uint16_t record)>;

// Counts every header record 0..header_count-1 into the counters of board b,
// which live in AreaTable slot b: received and not deleted is read, neither
// bit is unread, both bits is deleted. A header with only the deleted bit (a
// message removed while unread) is counted nowhere; a header whose Board is
// outside 1..200 is skipped. All counters of boards 1..200 are zeroed first.
void CountBoards(reader::ReaderState& state, uint16_t header_count,
                 const HeaderReader& read_header);

// The two steps of CountBoards, for callers that read the headers their own
// way: zero the counters of boards 1..200, then count each header by its
// Board and MsgAttr.
void ClearBoardCounts(reader::ReaderState& state);
void CountHeader(reader::ReaderState& state, uint8_t board, uint8_t attr);
// Zeroes the counters of `board` alone (nothing outside 1..200), so that the
// headers of that one board can be counted again.
void ClearBoardCount(reader::ReaderState& state, uint8_t board);

// A message was appended to `board`: one more unread.
void CountPosted(reader::ReaderState& state, uint8_t board);

// A message of the open area in `old_state` was removed from the base: its
// counter goes down (esForMe counts as unread).
void CountRemoved(reader::ReaderState& state, uint8_t old_state);

// Moves one message of the open area from the counter of `old_state` to the
// counter of `new_state` (esForMe counts as unread). Acts only while an echo
// list or echo message is the working window; the open area is slot
// CurrentRow[vmAreaList] + 1, whose Board names the slot holding the counts.
void AdjustAreaCounts(reader::ReaderState& state, uint8_t old_state, uint8_t new_state);

// The same move on the open area's counters whatever the view mode; the
// viewer's read mark uses it.
void MoveOpenAreaCount(reader::ReaderState& state, uint8_t old_state, uint8_t new_state);

// The marking commands on one entry of the current list: the open area's
// counts move (in the echo modes only, as AdjustAreaCounts does), the entry
// takes `new_state` and is flagged for writing back. Moving the cursor on is
// the view's (AdvanceRow).
void MarkEntry(reader::ReaderState& state, int entry, uint8_t new_state);

// The AreaTable slot that holds the counters of the open area, or 0 when the
// area cursor or the area's board is out of range.
int OpenAreaCounterSlot(const reader::ReaderState& state);

}  // namespace echo
