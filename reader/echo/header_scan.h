#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ftn/hudson/message_header.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"

namespace echo {

// The part of the message base a board scan uses; MessageBaseScanner (in
// base_access.h) forwards it to the base object, tests use an in-memory one.
class BoardScanner {
 public:
  virtual ~BoardScanner() = default;
  virtual void SetBoard(uint8_t board) = 0;
  virtual uint16_t ActiveCount(int board) = 0;
  // The header records of the current board's live messages, in file order,
  // found without reading their headers.
  virtual std::vector<uint32_t> LiveRecords() = 0;
  // The headers of `records` (ascending), up to the first that cannot be
  // read (its error box is the scanner's).
  virtual std::vector<hudson::MessageHeader> ReadHeaders(std::span<const uint32_t> records) = 0;
};

// The application's low-memory test.
using LowMemoryTest = std::function<bool()>;

struct ScanStatistics {
  int unread = 0;
  int read = 0;
  int deleted = 0;
  int for_me = 0;
  friend bool operator==(const ScanStatistics&, const ScanStatistics&) = default;
};

enum class ScanOutcome {
  kListed,       // rows 0..count-1 and their entries are filled
  kEmpty,        // no live message on the board; the caller warns kNoMessagesText
  kOutOfMemory,  // the error box was shown; nothing of the list is kept
};

struct ScanResult {
  ScanOutcome outcome = ScanOutcome::kEmpty;
  uint16_t count = 0;  // rows listed (at most kMaxEntries)
  uint32_t found = 0;  // live messages found on the board
  // More than kMaxEntries were found: only the last kMaxEntries in file order
  // (the newest) are listed; the caller shows TruncatedAreaText(found).
  bool truncated = false;
  ScanStatistics statistics;  // of the listed messages
};

inline constexpr const char* kScanProgressText = "Reading echoarea";

// Scans the board of the area under the area-list cursor into the echo list:
// its rows (BuildMessageRow), RowCount and EntryStates (state, number,
// Changed cleared, header record), under the progress box "Reading echoarea"
// whose maximum is the board's active count. Of a board with more than
// kMaxEntries live messages only the newest kMaxEntries are read and listed.
// Ignored messages get esDeleted but keep the statistic of their real state.
// A header that cannot be read, or reads as no message, ends the list before
// it. Memory is tested after every tenth message; when it is low the rows
// are dropped and the error box is shown here. The progress box is closed on
// return. The view mode, sorting (SortRows) and the boxes for kEmpty and
// truncation are the caller's.
ScanResult ScanAreaHeaders(reader::ReaderState& state, BoardScanner& scanner,
                           reader::Progress& progress, const LowMemoryTest& low_memory,
                           reader::Reporter& reporter);

// Box texts of the scan.
std::string NoMessagesText();
std::string ScanOutOfMemoryText();
std::string TruncatedAreaText(uint32_t found);
// The two centred lines of the statistics box (AreaStatistics on).
std::string StatisticsText(const ScanStatistics& statistics);

}  // namespace echo
