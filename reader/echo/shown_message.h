#pragma once

#include <cstdint>
#include <string>

#include "ftn/hudson/message_header.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"
#include "reader/echo/message_text.h"

namespace echo {

// Palette entries of the message view.
inline constexpr uint8_t kPalTextNormal = 77;
inline constexpr uint8_t kPalTextQuoted = 78;
inline constexpr uint8_t kPalTextHidden = 79;
inline constexpr uint8_t kPalTextHeader = 80;

struct ShownMessage {
  std::string title;     // the message window's title
  bool complete = true;  // false when the text was cut at 1000 lines
};

// Everything the message window shows for the echo-list entry under the
// cursor, whose header the caller has read from the entry's HeaderRec: the
// four header lines and the text lines in RowTables[vmEchoMessage] with
// their LineKind, MsgidValue and ReplyAddress, the control lines in
// HiddenLines (which the caller has emptied since the last message). Then
// the message is marked read (MarkShownMessageRead). The caller sets the view
// mode, keeps the header, and opens the window under the returned title.
ShownMessage PrepareShownMessage(reader::ReaderState& state, const hudson::MessageHeader& header,
                                 const TextBlockSource& block, reader::Reporter& reporter);

// Marks echo-list entry `entry` read, unless it is deleted: its count moves
// to read in the open area (esForMe counts as unread) and it is flagged for
// writing back.
void MarkShownMessageRead(reader::ReaderState& state, int entry);

// The palette entry of a text line (from line 4) by its kind; while a text
// search runs every text line is normal (the hit is drawn by the search).
uint8_t MessageLinePaletteEntry(uint8_t kind, bool searching);

}  // namespace echo
