#include "reader/echo/header_scan.h"

#include <algorithm>
#include <array>

#include "platform/base/text.h"
#include "reader/echo/message_rows.h"

namespace echo {
namespace {

int& StatisticOf(ScanStatistics& s, uint8_t state) {
  switch (state) {
    case reader::esRead:
      return s.read;
    case reader::esDeleted:
      return s.deleted;
    case reader::esForMe:
      return s.for_me;
    default:
      return s.unread;
  }
}

uint8_t AreaBoard(const reader::ReaderState& state) {
  const int slot = state.CurrentRow[reader::vmAreaList] + 1;
  return slot <= reader::kMaxAreas ? state.AreaTable[slot].Board : 0;
}

}  // namespace

ScanResult ScanAreaHeaders(reader::ReaderState& state, BoardScanner& scanner,
                           reader::Progress& progress, const LowMemoryTest& low_memory,
                           reader::Reporter& reporter) {
  using reader::kMaxEntries;
  ScanResult result;
  reader::RowTable& rows = state.Rows(reader::vmEchoList);
  state.RowCount[reader::vmEchoList] = 0;

  const uint8_t board = AreaBoard(state);
  scanner.SetBoard(board);
  progress.ShowProgress(kScanProgressText, scanner.ActiveCount(board));

  // Beyond kMaxEntries the slots are reused as a ring, so the last
  // kMaxEntries found stay; `kind` remembers each slot's statistic so that an
  // overwritten message leaves the statistics.
  std::array<uint8_t, kMaxEntries> kind{};
  uint32_t found = 0;
  hudson::MessageHeader header = scanner.FindFirstOnBoard();
  while (header.MsgNum != 0) {
    const uint32_t slot = found % kMaxEntries;
    if (found >= static_cast<uint32_t>(kMaxEntries)) --StatisticOf(result.statistics, kind[slot]);
    reader::EntryState& entry = state.EntryStates[slot];
    entry.MsgNum = header.MsgNum;
    progress.StepProgress(static_cast<uint16_t>(std::min<uint32_t>(found + 1, 0xFFFF)));
    rows[slot] = BuildMessageRow(header);

    uint8_t entry_state = DecideEntryState(header, state.Config.UserName.view());
    ++StatisticOf(result.statistics, entry_state);
    kind[slot] = entry_state;
    if (IsIgnored(header, state.Config)) entry_state = reader::esDeleted;
    entry.State = entry_state;
    entry.Changed = false;
    entry.HeaderRec = static_cast<uint16_t>(scanner.HeaderPosition() - 1);

    ++found;
    header = scanner.FindNextOnBoard();
    if (found % 10 == 0 && low_memory && low_memory()) {
      const uint32_t used = std::min<uint32_t>(found, kMaxEntries);
      for (uint32_t i = 0; i < used; ++i) rows[i].clear();
      progress.CloseProgress();
      reporter.Error(ScanOutOfMemoryText());
      result.outcome = ScanOutcome::kOutOfMemory;
      result.found = found;
      result.statistics = {};
      return result;
    }
  }
  progress.CloseProgress();

  result.found = found;
  if (found == 0) return result;
  if (found > static_cast<uint32_t>(kMaxEntries)) {
    // The oldest kept message sits in the slot after the newest.
    const uint32_t oldest = found % kMaxEntries;
    std::rotate(rows.begin(), rows.begin() + oldest, rows.begin() + kMaxEntries);
    std::rotate(state.EntryStates.begin(), state.EntryStates.begin() + oldest,
                state.EntryStates.end());
    result.truncated = true;
  }
  result.count = static_cast<uint16_t>(std::min<uint32_t>(found, kMaxEntries));
  state.RowCount[reader::vmEchoList] = result.count;
  result.outcome = ScanOutcome::kListed;
  return result;
}

std::string NoMessagesText() {
  return std::string(1, reader::kCentre) + "No messages in this area";
}

std::string ScanOutOfMemoryText() {
  return std::string(1, reader::kCentre) +
         "Out of memory while scanning messageheaders.Please pack your messagebase before "
         "retrying";
}

std::string TruncatedAreaText(uint32_t found) {
  return std::string(1, reader::kCentre) + "This area holds " + std::to_string(found) +
         " messages; only the newest " + std::to_string(reader::kMaxEntries) + " are listed";
}

std::string StatisticsText(const ScanStatistics& s) {
  std::string text(1, reader::kCentre);
  text +=
      "Unread: " + base::RightAligned(s.unread, 3) + "     Read: " + base::RightAligned(s.read, 3);
  text += '\n';
  text += reader::kCentre;
  text += "Deleted: " + base::RightAligned(s.deleted, 3) +
          "   For me: " + base::RightAligned(s.for_me, 3);
  return text;
}

}  // namespace echo
