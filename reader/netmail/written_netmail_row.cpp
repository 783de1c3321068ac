/*
 * Finds a message's row in the netmail list by its number, sets that row to read or unread, has
 * the list sorted and then places the cursor. A number that is not listed ends the work before
 * anything is changed.
 */
#include "reader/netmail/written_netmail_row.h"

#include <string_view>

#include "reader/echo/message_rows.h"
#include "reader/echo/row_sorter.h"

namespace netmail {

namespace {

std::optional<uint16_t> RowOf(const reader::ReaderState& state, uint16_t number) {
  for (uint16_t i = 0; i < state.RowCount[reader::vmNetmailList]; ++i) {
    if (state.EntryStates[i].MsgNum == number) return i;
  }
  return std::nullopt;
}

}  // namespace

void SettleWrittenNetmail(reader::ReaderState& state, uint16_t number, std::string_view subject,
                          std::optional<uint16_t> cursor_number, reader::Progress& progress,
                          const echo::LowMemoryTest& low_memory, reader::Reporter& reporter) {
  using reader::vmNetmailList;
  const std::optional<uint16_t> row = RowOf(state, number);
  if (!row) return;
  // This refers to a position in EntryStates, so both fields are set before SortRows may reorder
  // the rows.
  reader::EntryState& entry = state.EntryStates[*row];
  const bool ignored = echo::IsIgnored(state.Config.UserName.view(), subject, state.Config);
  entry.State = ignored ? reader::esRead : reader::esUnread;
  entry.Changed = false;
  (void)echo::SortRows(state, vmNetmailList, progress, low_memory, reporter);
  const std::optional<uint16_t> cursor = cursor_number ? RowOf(state, *cursor_number) : row;
  // A cursor_number that is not listed gives no row, and CurrentRow then stays as it was.
  if (cursor) state.CurrentRow[vmNetmailList] = *cursor;
}

}  // namespace netmail
