/*
 * Loads the netmail list of the reader state from the message folder, either as a whole or by one
 * row at the end. Both ways use the same row filler, which writes the row text and its entry at
 * the same index, and both raise the row count only afterwards, so a file that cannot be read
 * never becomes a listed row. A scan of an oversized folder first drops the lowest numbers.
 */
#include "reader/netmail/netmail_scan.h"

#include <algorithm>
#include <vector>

#include "ftn/msg/msg_file.h"
#include "ftn/msg/msg_folder.h"
#include "platform/os/file_lookup.h"
#include "reader/netmail/netmail_rows.h"

namespace netmail {
namespace {

// Keeps the kMaxEntries highest numbers, in their directory order.
void KeepHighest(std::vector<ListedMessage>& messages) {
  // Needs at least kMaxEntries messages, or the middle iterator would lie past the end.
  // nth_element puts the lowest number to keep at its index without a full sort: with a limit of 3
  // and the numbers 5, 1, 9, 7, index 2 gets 5, and only 1 is erased.
  std::vector<uint16_t> sorted;
  sorted.reserve(messages.size());
  for (const ListedMessage& m : messages) sorted.push_back(m.number);
  std::nth_element(sorted.begin(), sorted.begin() + (reader::kMaxEntries - 1), sorted.end(),
                   std::greater<>());
  const uint16_t lowest_kept = sorted[reader::kMaxEntries - 1];
  std::erase_if(messages, [lowest_kept](const ListedMessage& m) { return m.number < lowest_kept; });
}

// Fills row `row` and its entry from the header of message `number`, the
// file at `path`.
bool FillRow(reader::ReaderState& state, int row, uint16_t number, const std::string& path) {
  // Nothing in `state` is written before the header has been read, so the caller can use the same
  // row again after a failure.
  base::Result<MsgFileHeader> header = ReadMsgHeader(path);
  if (!header.ok()) return false;
  state.Rows(reader::vmNetmailList)[row] = BuildNetmailRow(number, *header);
  reader::EntryState& entry = state.EntryStates[row];
  entry.State = InitialNetmailState(*header, state.Config);
  entry.MsgNum = number;
  entry.Changed = false;
  entry.HeaderRec = 0;
  return true;
}

}  // namespace

NetmailScan ScanNetmailRows(reader::ReaderState& state) {
  NetmailScan scan;
  state.RowCount[reader::vmNetmailList] = 0;
  const std::string_view folder = state.Config.NetmailDir.view();
  std::vector<ListedMessage> messages = ListMessages(folder);
  scan.found = static_cast<uint32_t>(messages.size());
  if (messages.size() > static_cast<std::size_t>(reader::kMaxEntries)) {
    KeepHighest(messages);
    scan.truncated = true;
  }
  uint16_t count = 0;
  for (const ListedMessage& message : messages) {
    // `count` moves on only after a success, so an unreadable file leaves no gap in the list.
    if (FillRow(state, count, message.number, os::JoinPath(folder, message.name))) {
      ++count;
    } else if (!scan.truncated) {
      // Taking the file off the total keeps `found` equal to `count` in a folder that fits. After
      // truncation the total stays at what the directory held.
      --scan.found;
    }
  }
  scan.count = count;
  state.RowCount[reader::vmNetmailList] = count;
  return scan;
}

std::optional<int> AppendNetmailRow(reader::ReaderState& state, uint16_t number) {
  const int row = state.RowCount[reader::vmNetmailList];
  // The limit is tested first, so that FillRow is not called with a row past the last one.
  if (row >= reader::kMaxEntries ||
      !FillRow(state, row, number, MsgFilePath(state.Config.NetmailDir.view(), number))) {
    return std::nullopt;
  }
  state.RowCount[reader::vmNetmailList] = static_cast<uint16_t>(row + 1);
  return row;
}

std::string NoNetmailText() { return "\x03No netmail-messages found!"; }

std::string TruncatedFolderText(uint32_t found) {
  return "\x03The netmail folder holds " + std::to_string(found) + " messages; only the highest " +
         std::to_string(reader::kMaxEntries) + " numbers are listed";
}

}  // namespace netmail
