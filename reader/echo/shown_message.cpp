/*
 * Fills the message view's state from a header and its text blocks, then marks the list entry
 * read. The order matters: old values are cleared, the text is assembled, and only then are the
 * header lines built, from the row charset and MsgidValue as they stand by that point.
 */
#include "reader/echo/shown_message.h"

#include <algorithm>

#include "reader/echo/board_counts.h"
#include "reader/echo/message_header_text.h"

namespace echo {

ShownMessage PrepareShownMessage(reader::ReaderState& state, const hudson::MessageHeader& header,
                                 const TextBlockSource& block, reader::Reporter& reporter) {
  const int entry = std::min<int>(state.CurrentRow[reader::vmEchoList], reader::kMaxEntries - 1);
  // Taken before the entry is marked read, so the header lines get the state it had until now.
  const uint8_t shown_state = state.EntryStates[entry].State;
  state.LineKind.fill(reader::lkNormal);
  state.MsgidValue.clear();
  state.ReplyAddress.clear();

  ShownMessage shown;
  shown.complete = AssembleMessageText(state, header.NumBlocks, block, reporter);
  ShownRows rows(state.RowCharset[reader::vmEchoMessage]);
  const auto lines = BuildHeaderLines(header, shown_state, state.MsgidValue, rows);
  for (std::size_t i = 0; i < lines.size(); ++i) state.Rows(reader::vmEchoMessage)[i] = lines[i];

  MarkShownMessageRead(state, entry);
  shown.title = MessageWindowTitle(header);
  return shown;
}

void MarkShownMessageRead(reader::ReaderState& state, int entry) {
  if (entry < 0 || entry >= reader::kMaxEntries) return;
  reader::EntryState& e = state.EntryStates[entry];
  if (e.State == reader::esDeleted) return;
  // Needs the old state, so it comes before the assignment. An entry already read is flagged as
  // changed too.
  MoveOpenAreaCount(state, e.State, reader::esRead);
  e.State = reader::esRead;
  e.Changed = true;
}

uint8_t MessageLinePaletteEntry(uint8_t kind, bool searching) {
  if (searching) return kPalTextNormal;
  switch (kind) {
    case reader::lkQuoted:
      return kPalTextQuoted;
    case reader::lkHidden:
      return kPalTextHidden;
    default:
      return kPalTextNormal;
  }
}

}  // namespace echo
