#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ftn/hudson/message_base.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"

namespace hudson {

// The clean-up commands of an open message list (vmEchoList or
// vmNetmailList): the purges, which write the marks back and then remove the
// marked messages from the base or the netmail folder, and the global
// marking by sender, subject or date.

enum class PurgeKind {
  kDeleted,         // removes the rows marked deleted
  kReadAndDeleted,  // removes the read rows too
};

inline constexpr std::string_view kPurgePass1 = "Purge pass 1/2";
inline constexpr std::string_view kPurgePass2 = "Purge pass 2/2";

// Whether the second pass of a purge of `kind` removes an entry in `state`.
// Unread messages, and those for the user that are not yet read, stay.
bool RemovedByPurge(uint8_t state, PurgeKind kind);

// Purges the list of the current view mode. Pass 1 writes every changed
// state back (the list kept); pass 2 removes, row by row, each message that
// `kind` removes: an echo message by RemoveMessage of its header record, a
// netmail message by deleting its file (RemoveNetmailFile), except that
// kReadAndDeleted never removes our own netmail that is not sent yet (its
// file has Local without Sent), read or marked. Each pass shows
// its progress box. Then the list is released: its rows freed, every entry
// back to unread and unchanged, its RowCount 0. The caller closes the window
// and builds the list again. An empty list is left as it is. Returns the
// number of messages removed; nothing when the purge was refused because the
// base is read-only (the box says so, and the list and its marks stay).
std::optional<int> PurgeList(reader::ReaderState& state, MessageBase& base,
                             reader::Progress& progress, reader::Reporter& reporter,
                             PurgeKind kind);

// Deletes the *.msg file of netmail list row `row` from the netmail folder.
// A file that cannot be deleted is reported ("Cannot remove N.MSG!") and
// left where it is. Returns whether it was deleted.
bool RemoveNetmailFile(const reader::ReaderState& state, std::string_view row,
                       reader::Reporter& reporter);
std::string CannotRemoveText(std::string_view number);
std::string ReadOnlyPurgeText();

// The Delete Global dialog's data, in the dialog's order. The boxes word has
// bit 0 for the sender, bit 1 for the subject, bit 2 for the date.
inline constexpr uint16_t kGlobalBySender = 0x01;
inline constexpr uint16_t kGlobalBySubject = 0x02;
inline constexpr uint16_t kGlobalByDate = 0x04;
inline constexpr std::size_t kGlobalTextLength = 40;
inline constexpr std::size_t kGlobalDateLength = 8;
inline constexpr std::string_view kGlobalDatePrompt = "YY-MM-DD";

struct GlobalCriteria {
  std::string subject;
  std::string date{kGlobalDatePrompt};
  uint16_t boxes = 0;
  std::string sender;
};

// Marks deleted (and changed) every row of the list of `mode` that a checked
// criterion catches, the letters a..z compared in upper case: the sender
// text within the sender column (19 characters from column 7), the subject
// text within the subject (column 43 to the end of the row), or a date text
// later than the row's YY-MM-DD date. Dates are compared as calendar dates
// (reader::ParseListDate: 80..99 are 19xx, 00..79 are 20xx), so "94-01-01"
// catches 93-12-31 and earlier but not 27-01-05, and not the day itself. The
// prompt "YY-MM-DD" left as it is catches every row, dated or not. Any other
// date text that is not a date ("94-13-01", "95") catches nothing, and a
// typed date catches no row whose own date is not one ("??-??-??", blanks):
// a message is never marked on a date that cannot be read. An empty text
// catches nothing; rows already marked stay marked; the area counts are not
// changed. Returns the number of rows caught.
int MarkGlobal(reader::ReaderState& state, uint16_t mode, const GlobalCriteria& criteria);

}  // namespace hudson
