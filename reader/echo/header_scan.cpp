/*
 * Builds the echo list for the area under the cursor: one row and one EntryState for each listed
 * message, kept at the same index, plus a tally by state. The board goes to the scanner first,
 * since the later calls work on the chosen board; the live records then decide which headers are
 * read. RowCount is zeroed at the start and set only after the loop, so a scan that stops for lack
 * of memory leaves an empty list.
 */
#include "reader/echo/header_scan.h"

#include <algorithm>
#include <span>
#include <vector>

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
    // esUnread has no case of its own and is tallied here.
    default:
      return s.unread;
  }
}

// Returns 0 when the cursor's slot, row + 1, lies beyond kMaxAreas.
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

  // The list holds the newest kMaxEntries messages. They are chosen from the
  // index before any header is read, so that only their headers are read and
  // only their rows built, however large the board.
  const std::vector<uint32_t> live = scanner.LiveRecords();
  // With 1,600 live records and a limit of 1,000 this is 600, and the first header read belongs to
  // live[600].
  const std::size_t skipped = live.size() > kMaxEntries ? live.size() - kMaxEntries : 0;
  const std::vector<hudson::MessageHeader> headers =
      scanner.ReadHeaders(std::span(live).subspan(skipped));
  uint32_t n = 0;
  for (; n < headers.size(); ++n) {
    const hudson::MessageHeader& header = headers[n];
    // A header that reads as no message ends the board, as the end does.
    if (header.MsgNum == 0) break;
    const uint32_t seen = static_cast<uint32_t>(skipped) + n + 1;
    reader::EntryState& entry = state.EntryStates[n];
    entry.MsgNum = header.MsgNum;
    // The position is passed in 16 bits; larger values stay at 65535 instead of wrapping round to
    // 0.
    progress.StepProgress(static_cast<uint16_t>(std::min<uint32_t>(seen, 0xFFFF)));
    rows[n] = BuildMessageRow(header);

    uint8_t entry_state = DecideEntryState(header, state.Config.UserName.view());
    ++StatisticOf(result.statistics, entry_state);
    // The tally is taken first, so an ignored message is counted under its own state but listed as
    // deleted.
    if (IsIgnored(header, state.Config)) entry_state = reader::esDeleted;
    entry.State = entry_state;
    entry.Changed = false;
    entry.HeaderRec = static_cast<uint16_t>(live[skipped + n]);

    // Asked after rows 10, 20, 30 and so on; an empty low_memory is skipped, so callers may pass
    // null.
    if ((n + 1) % 10 == 0 && low_memory && low_memory()) {
      for (uint32_t i = 0; i <= n; ++i) rows[i].clear();
      progress.CloseProgress();
      reporter.Error(ScanOutOfMemoryText());
      result.outcome = ScanOutcome::kOutOfMemory;
      result.found = seen;
      result.statistics = {};
      return result;
    }
  }
  progress.CloseProgress();

  // A header that could not be read (its box has been shown) also ends the
  // list: the messages before it are listed.
  result.found = static_cast<uint32_t>(skipped) + n;
  if (n == 0) return result;
  result.truncated = result.found > static_cast<uint32_t>(kMaxEntries);
  result.count = static_cast<uint16_t>(n);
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
