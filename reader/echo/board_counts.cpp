/*
 * Keeps the unread, read and deleted counters of each board in step with its messages. CountBoards
 * sets them from the headers; afterwards single changes are applied as one counter down and
 * another up, without reading the base. The counters of board b live in AreaTable slot b, which
 * need not be the slot where the area list shows that board.
 */
#include "reader/echo/board_counts.h"

namespace echo {
namespace {

using reader::AreaRecord;

void Raise(int16_t& counter) { counter = static_cast<int16_t>(counter + 1); }
void Lower(int16_t& counter) { counter = static_cast<int16_t>(counter - 1); }

// Points into `area`, so the caller changes the counter in place. A state without a counter gives
// nullptr, and callers then leave that side of the move out.
int16_t* CounterOf(AreaRecord& area, uint8_t state) {
  switch (state) {
    case reader::esUnread:
    case reader::esForMe:
      return &area.UnreadCount;
    case reader::esRead:
      return &area.ReadCount;
    case reader::esDeleted:
      return &area.DeletedCount;
    default:
      return nullptr;
  }
}

}  // namespace

void ClearBoardCount(reader::ReaderState& state, uint8_t board) {
  if (board < 1 || board > reader::kMaxAreas) return;
  AreaRecord& area = state.AreaTable[board];
  area.ReadCount = area.UnreadCount = area.DeletedCount = area.ForMeCount = 0;
}

void ClearBoardCounts(reader::ReaderState& state) {
  for (int b = 1; b <= reader::kMaxAreas; ++b) ClearBoardCount(state, static_cast<uint8_t>(b));
}

void CountHeader(reader::ReaderState& state, uint8_t board, uint8_t attr) {
  if (board < 1 || board > reader::kMaxAreas) return;
  AreaRecord& area = state.AreaTable[board];
  const bool received = (attr & hudson::kAttrReceived) != 0;
  const bool deleted = (attr & hudson::kAttrDeleted) != 0;
  // With both bits set the read counter goes up here and down again below, so only DeletedCount
  // changes in the end.
  if (received) Raise(area.ReadCount);
  if (received && deleted) {
    Lower(area.ReadCount);
    Raise(area.DeletedCount);
  }
  if (!received && !deleted) Raise(area.UnreadCount);
}

void CountBoards(reader::ReaderState& state, uint16_t header_count,
                 const HeaderReader& read_header) {
  ClearBoardCounts(state);
  for (uint32_t r = 0; r < header_count; ++r) {
    const hudson::MessageHeader header = read_header(static_cast<uint16_t>(r));
    CountHeader(state, header.Board, header.MsgAttr);
  }
}

void CountPosted(reader::ReaderState& state, uint8_t board) {
  if (board < 1 || board > reader::kMaxAreas) return;
  Raise(state.AreaTable[board].UnreadCount);
}

int OpenAreaCounterSlot(const reader::ReaderState& state) {
  // With the cursor on row 0 the area is slot 1; if its Board is 7, the result is 7, the slot with
  // the counters. 0 can mean "none" because boards start at 1.
  const int slot = state.CurrentRow[reader::vmAreaList] + 1;
  if (slot > reader::kMaxAreas) return 0;
  const int board = state.AreaTable[slot].Board;
  if (board < 1 || board > reader::kMaxAreas) return 0;
  return board;
}

void MoveOpenAreaCount(reader::ReaderState& state, uint8_t old_state, uint8_t new_state) {
  const int slot = OpenAreaCounterSlot(state);
  if (slot == 0) return;
  AreaRecord& area = state.AreaTable[slot];
  // Equal states, or esUnread and esForMe, lower and raise the same counter and so leave it
  // unchanged.
  if (int16_t* from = CounterOf(area, old_state)) Lower(*from);
  if (int16_t* to = CounterOf(area, new_state)) Raise(*to);
}

void CountRemoved(reader::ReaderState& state, uint8_t old_state) {
  const int slot = OpenAreaCounterSlot(state);
  if (slot == 0) return;
  if (int16_t* counter = CounterOf(state.AreaTable[slot], old_state)) Lower(*counter);
}

void AdjustAreaCounts(reader::ReaderState& state, uint8_t old_state, uint8_t new_state) {
  if (state.ViewMode != reader::vmEchoList && state.ViewMode != reader::vmEchoMessage) return;
  MoveOpenAreaCount(state, old_state, new_state);
}

void MarkEntry(reader::ReaderState& state, int entry, uint8_t new_state) {
  if (entry < 0 || entry >= reader::kMaxEntries) return;
  reader::EntryState& e = state.EntryStates[entry];
  // Must come before the new state is stored, since the old one names the counter to lower.
  AdjustAreaCounts(state, e.State, new_state);
  e.State = new_state;
  e.Changed = true;
}

}  // namespace echo
