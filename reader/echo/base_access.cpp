/*
 * Connects the counting, scanning and display of echo messages to one message base. CountBoards
 * and CountBoard both take the board and attribute bytes straight from each raw header record and
 * leave the counting to CountHeader, while PrepareShownMessage reads one full header and fetches
 * its text through TextBlocksOf.
 */
#include "reader/echo/base_access.h"

#include <algorithm>

#include "reader/echo/board_counts.h"

namespace echo {

void CountBoards(reader::ReaderState& state, hudson::MessageBase& base) {
  ClearBoardCounts(state);
  base.ForEachHeaderRecord([&state](std::span<const uint8_t, hudson::kMessageHeaderSize> header) {
    CountHeader(state, header[hudson::kBoardOffset], header[hudson::kMsgAttrOffset]);
  });
}

void CountBoard(reader::ReaderState& state, hudson::MessageBase& base, uint8_t board) {
  // A board outside 1..kMaxAreas leaves the counters untouched and reads no headers.
  if (board < 1 || board > reader::kMaxAreas) return;
  ClearBoardCount(state, board);
  base.ForEachHeaderRecord(
      [&state, board](std::span<const uint8_t, hudson::kMessageHeaderSize> header) {
        if (header[hudson::kBoardOffset] == board) {
          CountHeader(state, board, header[hudson::kMsgAttrOffset]);
        }
      });
}

ScanResult ScanArea(reader::ReaderState& state, hudson::MessageBase& base,
                    reader::Progress& progress, const LowMemoryTest& low_memory,
                    reader::Reporter& reporter) {
  MessageBaseScanner scanner(base);
  return ScanAreaHeaders(state, scanner, progress, low_memory, reporter);
}

TextBlockSource TextBlocksOf(hudson::MessageBase& base, const hudson::MessageHeader& header) {
  // The header is copied but the base is held by reference, so the source may outlive the header
  // argument but never the base.
  return [&base, header](uint16_t index) { return base.ReadTextBlock(header, index).str(); };
}

ShownEchoMessage PrepareShownMessage(reader::ReaderState& state, hudson::MessageBase& base,
                                     reader::Reporter& reporter) {
  // A cursor row of kMaxEntries or more is taken as the last entry, kMaxEntries - 1.
  const int entry = std::min<int>(state.CurrentRow[reader::vmEchoList], reader::kMaxEntries - 1);
  ShownEchoMessage result;
  result.header = base.ReadHeader(state.EntryStates[entry].HeaderRec);
  result.shown =
      PrepareShownMessage(state, result.header, TextBlocksOf(base, result.header), reporter);
  return result;
}

}  // namespace echo
