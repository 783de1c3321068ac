#include "reader/hudson/maintenance.h"

#include <unistd.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/os/file_lookup.h"
#include "reader/common/commands.h"
#include "reader/common/list_date.h"
#include "reader/hudson/list_state_writer.h"
#include "reader/hudson/netmail_attribute.h"

namespace hudson {
namespace {

// Columns of a list row (from 0), where the sort keys of the same fields
// start: sender 6..24, date 26..33, subject from 42.
constexpr std::size_t kSenderColumn = reader::kSortKeyFrom - 1;
constexpr std::size_t kSenderWidth = 19;
constexpr std::size_t kDateColumn = reader::kSortKeyDate - 1;
constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kSubjectColumn = reader::kSortKeySubject - 1;

std::string_view Column(std::string_view row, std::size_t from, std::size_t width) {
  // substr throws when the start lies beyond the end, so a row too short to have the column gives
  // an empty one.
  if (from >= row.size()) return {};
  return row.substr(from, width);
}

bool Contains(std::string_view column, std::string_view text) {
  // find reports an empty text at position 0, so without the first test an empty text would match
  // every row.
  return !text.empty() && column.find(text) != std::string_view::npos;
}

// The date criterion of Delete Global (see MarkGlobal): the prompt left as it
// is catches every row, a typed date the rows dated before it, any other text
// nothing.
bool BeforeDate(std::string_view typed, std::string_view row_date) {
  if (typed == kGlobalDatePrompt) return true;
  const std::optional<reader::ListDate> limit = reader::ParseListDate(typed);
  if (!limit) return false;
  const std::optional<reader::ListDate> date = reader::ParseListDate(row_date);
  return date && *date < *limit;
}

// Pass 1 and pass 2 both step once per row; their maximum is the last row.
uint16_t LastRow(int count) { return static_cast<uint16_t>(count - 1); }

// Whether the netmail of `row` is our own and not sent yet (Local without
// Sent), judged by its file as it is now. "Purge read & deleted" never
// removes such a message for being read: the user's own netmail, once
// opened, would be gone before the mailer took it. A file whose header
// cannot be read is kept too. Marked deleted (Del), it goes as in any purge.
bool IsUnsentOwnNetmail(const reader::ReaderState& state, std::string_view row) {
  const std::string number = NetmailNumber(row);
  if (number.empty()) return false;
  const std::optional<uint16_t> attribute =
      ReadNetmailAttribute(os::FindFile(state.Config.NetmailDir.view(), number + ".msg"));
  if (!attribute) return true;
  return (*attribute & kMsgFileLocal) != 0 && (*attribute & kMsgFileSent) == 0;
}

}  // namespace

bool RemovedByPurge(uint8_t state, PurgeKind kind) {
  if (state == reader::esDeleted) return true;
  return kind == PurgeKind::kReadAndDeleted && state == reader::esRead;
}

std::string CannotRemoveText(std::string_view number) {
  return std::string(1, reader::kCentre) + "Cannot remove " + std::string(number) + ".MSG!";
}

bool RemoveNetmailFile(const reader::ReaderState& state, std::string_view row,
                       reader::Reporter& reporter) {
  // An empty number means the row names no file; it skips the deletion and ends in the same
  // warning as a failed one.
  const std::string number = NetmailNumber(row);
  if (!number.empty()) {
    const std::string path = os::FindFile(state.Config.NetmailDir.view(), number + ".msg");
    if (::unlink(path.c_str()) == 0) return true;
  }
  std::string shown;
  // The warning is built from the row itself, since number is empty when the row does not start
  // with a plain number.
  for (char c : row.substr(0, std::min<std::size_t>(5, row.size()))) {
    if (c != ' ') shown += c;
  }
  reporter.Warning(CannotRemoveText(shown));
  return false;
}

std::string ReadOnlyPurgeText() {
  return std::string(1, reader::kCentre) + "The message base is read-only:\r" + reader::kCentre +
         "no message can be purged.";
}

std::optional<int> PurgeList(reader::ReaderState& state, MessageBase& base,
                             reader::Progress& progress, reader::Reporter& reporter,
                             PurgeKind kind) {
  const uint16_t mode = state.ViewMode;
  if (mode != reader::vmEchoList && mode != reader::vmNetmailList) return 0;
  const int count = std::min<int>(state.RowCount[mode], reader::kMaxEntries);
  if (count == 0) return 0;
  // Writing the marks back and removing would both be skipped: the list
  // would come back without the messages' marks and with all of them.
  if (mode == reader::vmEchoList && base.ReadOnly()) {
    reporter.Warning(ReadOnlyPurgeText());
    return std::nullopt;
  }
  const reader::RowTable& rows = state.Rows(mode);

  progress.ShowProgress(kPurgePass1, LastRow(count));
  WriteBackListStates(state, base, progress, false);
  progress.CloseProgress();

  int removed = 0;
  progress.ShowProgress(kPurgePass2, LastRow(count));
  for (int i = 0; i < count; ++i) {
    progress.StepProgress(static_cast<uint16_t>(i));
    const reader::EntryState& entry = state.EntryStates[i];
    if (RemovedByPurge(entry.State, kind)) {
      if (mode == reader::vmEchoList) {
        base.RemoveMessage(entry.HeaderRec);
        ++removed;
      } else if (entry.State == reader::esRead && IsUnsentOwnNetmail(state, rows[i])) {
        // Stays: our own netmail, not sent yet.
      } else if (RemoveNetmailFile(state, rows[i], reporter)) {
        ++removed;
      }
    }
  }
  progress.CloseProgress();

  ReleaseList(state, mode);
  return removed;
}

int MarkGlobal(reader::ReaderState& state, uint16_t mode, const GlobalCriteria& criteria) {
  if (mode != reader::vmEchoList && mode != reader::vmNetmailList) return 0;
  const std::string sender = base::UpperAscii(criteria.sender);
  const std::string subject = base::UpperAscii(criteria.subject);
  const bool by_sender = (criteria.boxes & kGlobalBySender) != 0;
  const bool by_subject = (criteria.boxes & kGlobalBySubject) != 0;
  const bool by_date = (criteria.boxes & kGlobalByDate) != 0;
  const int count = std::min<int>(state.RowCount[mode], reader::kMaxEntries);
  const reader::RowTable& rows = state.Rows(mode);
  int caught = 0;
  for (int i = 0; i < count; ++i) {
    const std::string row = base::UpperAscii(rows[i]);
    const bool hit =
        (by_sender && Contains(Column(row, kSenderColumn, kSenderWidth), sender)) ||
        (by_subject && Contains(Column(row, kSubjectColumn, std::string_view::npos), subject)) ||
        (by_date && BeforeDate(criteria.date, Column(row, kDateColumn, kDateWidth)));
    if (!hit) continue;
    state.EntryStates[i].State = reader::esDeleted;
    state.EntryStates[i].Changed = true;
    ++caught;
  }
  return caught;
}

}  // namespace hudson
