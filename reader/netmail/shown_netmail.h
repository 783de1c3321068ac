#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ftn/msg/msg_file_header.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"
#include "reader/echo/shown_rows.h"
#include "reader/netmail/control_lines.h"

namespace netmail {

// "Status:" and the attribute names, Received added when the list state is
// read and Local when it is deleted; "Status: None" when no name applies.
std::string NetmailStatusText(uint16_t attribute, uint8_t row_state);

// The four header lines of a shown netmail: sender with address and date;
// addressee with address and status; subject; a rule of C4h with the number
// ending in column 77.
std::array<std::string, 4> NetmailHeaderLines(const MsgFileHeader& header, uint16_t number,
                                              uint8_t row_state, std::string_view msgid_value,
                                              const AddressLines& lines);
// The same in the form of `rows` (echo::ShownRows): the names and the
// subject taken in the message's set.
std::array<std::string, 4> NetmailHeaderLines(const MsgFileHeader& header, uint16_t number,
                                              uint8_t row_state, std::string_view msgid_value,
                                              const AddressLines& lines, echo::ShownRows& rows);

// " Message #12 ", with 11h before it when the message answers another and
// 10h after it when another answers it.
std::string NetmailWindowTitle(const MsgFileHeader& header, uint16_t number);

// Whether opening the message sends a return receipt: it asks for one, is
// addressed to the user and not yet read (esForMe), is not our own (Local),
// and is neither received nor a receipt itself.
bool WantsReturnReceipt(const MsgFileHeader& header, uint8_t row_state);

struct ShownNetmail {
  bool opened = false;  // false: the file could not be read, the box said so
  uint16_t number = 0;
  MsgFileHeader header;  // kept for the reply
  std::string title;
  bool receipt_wanted = false;  // the caller sends the receipt
};

// Everything the viewer shows for the netmail-list row at CurrentRow: the
// header lines and the text lines of vmNetmailMessage with their LineKind,
// MsgidValue and ReplyAddress, the control lines in HiddenLines (emptied by
// the caller since the last message). Then the row is marked read (unless
// deleted) and changed. A file that vanished or is too short gives an error
// box naming it, and nothing is shown.
ShownNetmail PrepareShownNetmail(reader::ReaderState& state, reader::Reporter& reporter);

}  // namespace netmail
