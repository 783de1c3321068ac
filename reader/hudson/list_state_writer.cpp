/*
 * Carries the marks a user made in a message list back to storage and empties the list afterwards.
 * WriteBackListStates walks the rows and hands each changed entry either to the echo path, which
 * rewrites a header in the base, or to the netmail path, which finds a file through the number in
 * the row text. Entry and row share one index, so both must still be in place during the pass, and
 * releasing comes last.
 */
#include "reader/hudson/list_state_writer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/os/file_lookup.h"
#include "reader/hudson/netmail_attribute.h"

namespace hudson {
namespace {

void WriteBackEchoEntry(MessageBase& base, const reader::EntryState& entry) {
  // A header that cannot be read is left alone rather than overwritten.
  std::optional<MessageHeader> header = base.TryReadHeader(entry.HeaderRec);
  if (!header) return;
  // Both bits are cleared first so that the state alone decides them and a repeated pass gives the
  // same byte: 0x11 with esForMe becomes 0x00, 0x18 with esDeleted becomes 0x19.
  header->MsgAttr &= static_cast<uint8_t>(~(kAttrDeleted | kAttrReceived));
  if (entry.State == reader::esRead) header->MsgAttr |= kAttrReceived;
  if (entry.State == reader::esDeleted) header->MsgAttr |= kAttrDeleted | kAttrReceived;
  base.WriteHeader(entry.HeaderRec, *header);
}

}  // namespace

std::string NetmailNumber(std::string_view row) {
  std::string number;
  for (char c : row.substr(0, 5)) {
    if (c != ' ') number += c;
  }
  if (number.empty()) return {};
  for (char c : number) {
    // The cast matters because isdigit is undefined for negative char values, which bytes above
    // 0x7F can be.
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
  }
  return number;
}

std::string NetmailMarkFailedText(std::string_view file_name, std::string_view reason) {
  return std::string(1, reader::kCentre) + "The read mark of " + std::string(file_name) + "\r" +
         reader::kCentre + "cannot be written:\r" + reader::kCentre + std::string(reason);
}

namespace {

// Sets or clears the Received bit of the row's *.msg file. The first file of
// the pass that cannot be written is shown (`reported` then set); a row
// without a message file is passed over.
void WriteBackNetmailEntry(const reader::ReaderState& state, const reader::EntryState& entry,
                           const std::string& row, reader::Reporter& reporter, bool& reported) {
  const std::string number = NetmailNumber(row);
  if (number.empty()) return;
  const std::string path = os::FindFile(state.Config.NetmailDir.view(), number + ".msg");
  // A deleted row counts as received here; the file itself is removed only by a purge.
  const base::Status written = WriteNetmailReceived(path, entry.State != reader::esUnread);
  if (written.ok() || reported) return;
  reported = true;
  reporter.Warning(NetmailMarkFailedText(path.substr(path.rfind('/') + 1), written.message()));
}

}  // namespace

void WriteBackListStates(reader::ReaderState& state, MessageBase& base, reader::Progress& progress,
                         bool release) {
  const uint16_t mode = state.ViewMode;
  if (mode < reader::vmAreaList || mode > reader::vmNetmailMessage) return;
  const int count = std::min<int>(state.RowCount[mode], reader::kRowTableSize);
  if (count == 0) return;
  const reader::RowTable& rows = state.Rows(mode);
  const bool list_mode = mode == reader::vmEchoList || mode == reader::vmNetmailList;
  bool netmail_failure_shown = false;

  for (int i = 0; i < count; ++i) {
    progress.StepProgress(static_cast<uint16_t>(i));
    // Entries exist for the first kMaxEntries rows only.
    if (list_mode && i < reader::kMaxEntries) {
      const reader::EntryState& entry = state.EntryStates[i];
      // Changed stays set after writing, so a pass without release can be repeated, and a purge
      // still finds the states for its second pass.
      if (entry.Changed) {
        if (mode == reader::vmEchoList) {
          WriteBackEchoEntry(base, entry);
        } else {
          WriteBackNetmailEntry(state, entry, rows[i], base.reporter(), netmail_failure_shown);
        }
      }
    }
  }
  // Repeats the last row's step: five rows give 0 to 4, then 4 again. The early return on an empty
  // list keeps count - 1 from wrapping to 65535.
  progress.StepProgress(static_cast<uint16_t>(count - 1));
  if (release) ReleaseList(state, mode);
}

void ReleaseList(reader::ReaderState& state, uint16_t mode) {
  const int count = std::min<int>(state.RowCount[mode], reader::kRowTableSize);
  reader::RowTable& rows = state.Rows(mode);
  const bool list_mode = mode == reader::vmEchoList || mode == reader::vmNetmailList;
  for (int i = 0; i < count; ++i) {
    if (list_mode && i < reader::kMaxEntries) {
      state.EntryStates[i].Changed = false;
      state.EntryStates[i].State = reader::esUnread;
    }
    rows[i].clear();
    // clear alone keeps the string's capacity.
    rows[i].shrink_to_fit();
  }
  state.RowCount[mode] = 0;
}

void FreeControlLines(reader::ReaderState& state) {
  for (int i = 0; i < reader::kMaxHiddenLines; ++i) {
    state.HiddenLines[i].clear();
    state.HiddenLines[i].shrink_to_fit();
    state.HiddenLineUsed[i] = false;
  }
}

}  // namespace hudson
