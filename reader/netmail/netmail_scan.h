#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reader/common/reader_state.h"

namespace netmail {

struct NetmailScan {
  uint16_t count = 0;  // rows listed
  uint32_t found = 0;  // messages in the folder
  // More than kMaxEntries were found: the kMaxEntries highest numbers are
  // listed, and the caller shows TruncatedFolderText(found).
  bool truncated = false;
};

// Fills the netmail list from the folder NetmailDir: for every message file
// (ListMessages), in directory order, its row (BuildNetmailRow), its
// entry (InitialNetmailState, MsgNum, Changed cleared) and RowCount of
// vmNetmailList. A file whose header cannot be read (too short, or gone
// since the folder was listed) is not listed. Sorting, the view mode and
// the boxes are the caller's.
NetmailScan ScanNetmailRows(reader::ReaderState& state);

// Adds message `number` (just written to the folder) as a new last row of
// the netmail list, with its initial state. Returns the row, or none when
// the list is full or the file's header cannot be read.
std::optional<int> AppendNetmailRow(reader::ReaderState& state, uint16_t number);

std::string NoNetmailText();
std::string TruncatedFolderText(uint32_t found);

}  // namespace netmail
