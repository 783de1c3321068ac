/*
 * Carries the marks of an open message list back to where the messages are stored, and empties the
 * list. WriteBackListStates walks the rows of the current view mode and sends each changed entry
 * either to its header in the message base or to the *.msg file named by the row text. ReleaseList
 * resets the very flags that the write-back reads, so it has to run after it.
 */
#include "reader/hudson/list_state_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/os/file_lookup.h"

namespace hudson {
namespace {

// Both bits are cleared first and then set again from the state, so the result does not depend on
// what they were: 0x18 with esDeleted becomes 0x08 and then 0x19. States other than esRead and
// esDeleted leave both bits clear, and the other attribute bits pass through.
void WriteBackEchoEntry(MessageBase& base, const reader::EntryState& entry) {
  // A header that cannot be read is left alone rather than overwritten.
  std::optional<MessageHeader> header = base.TryReadHeader(entry.HeaderRec);
  if (!header) return;
  header->MsgAttr &= static_cast<uint8_t>(~(kAttrDeleted | kAttrReceived));
  if (entry.State == reader::esRead) header->MsgAttr |= kAttrReceived;
  if (entry.State == reader::esDeleted) header->MsgAttr |= kAttrDeleted | kAttrReceived;
  base.WriteHeader(entry.HeaderRec, *header);
}

}  // namespace

// For "   12 From Someone" the five characters are "   12" and the result is "12".
std::string NetmailNumber(std::string_view row) {
  std::string number;
  for (char c : row.substr(0, 5)) {
    if (c != ' ') number += c;
  }
  if (number.empty()) return {};
  for (char c : number) {
    // The cast matters where char is signed: a byte such as B3h would reach isdigit as a negative
    // value, which is undefined.
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
  }
  return number;
}

namespace {

// Sets or clears the Received bit of one *.msg file, changing only the two
// bytes of its attribute word. A file that cannot be opened, or is too short
// to hold a header, is skipped: the list goes on.
void WriteBackNetmailEntry(const reader::ReaderState& state, const reader::EntryState& entry,
                           const std::string& row) {
  std::string number = NetmailNumber(row);
  if (number.empty()) return;
  std::string path = os::FindFile(state.Config.NetmailDir.view(), number + ".msg");
  // Without O_CREAT a missing file makes the open fail instead of leaving a new, empty one behind.
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  uint8_t header[kMsgFileHeaderSize];
  if (::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header)) {
    // The word is stored low byte first, so the bytes 05 01 are read as 0x0105.
    uint16_t attribute = static_cast<uint16_t>(header[kMsgFileAttributeOffset] |
                                               (header[kMsgFileAttributeOffset + 1] << 8));
    if (entry.State == reader::esUnread) {
      attribute &= static_cast<uint16_t>(~kMsgFileReceived);
    } else {
      // A deleted entry sets the bit as well; no deleted mark is written to the file.
      attribute |= kMsgFileReceived;
    }
    uint8_t word[2] = {static_cast<uint8_t>(attribute & 0xFF),
                       static_cast<uint8_t>(attribute >> 8)};
    (void)!::pwrite(fd, word, sizeof word, kMsgFileAttributeOffset);
  }
  ::close(fd);
}

}  // namespace

void WriteBackListStates(reader::ReaderState& state, MessageBase& base, reader::Progress& progress,
                         bool release) {
  const uint16_t mode = state.ViewMode;
  if (mode < reader::vmAreaList || mode > reader::vmNetmailMessage) return;
  const int count = std::min<int>(state.RowCount[mode], reader::kRowTableSize);
  // This must come before the last progress step, where count - 1 would wrap to 65535.
  if (count == 0) return;
  const reader::RowTable& rows = state.Rows(mode);
  const bool list_mode = mode == reader::vmEchoList || mode == reader::vmNetmailList;

  for (int i = 0; i < count; ++i) {
    progress.StepProgress(static_cast<uint16_t>(i));
    // Entries exist for the first kMaxEntries rows only.
    if (list_mode && i < reader::kMaxEntries) {
      const reader::EntryState& entry = state.EntryStates[i];
      if (entry.Changed) {
        if (mode == reader::vmEchoList) {
          WriteBackEchoEntry(base, entry);
        } else {
          WriteBackNetmailEntry(state, entry, rows[i]);
        }
      }
    }
  }
  // Repeats the last row's number: five rows give the steps 0, 1, 2, 3, 4, 4.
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
    // clear alone keeps the string's capacity; this asks for the memory back.
    rows[i].shrink_to_fit();
  }
  // Comes last, as the loop above takes its length from this count.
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
