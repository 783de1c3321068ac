/*
 * Opens the netmail under the list cursor: it reads the file, assembles the text lines, and then
 * builds the header lines, the window title and the receipt decision. The header lines come after
 * the text because they use the message id and the address lines gathered while it is assembled.
 * The row's old state serves the status text and the receipt decision before the row is marked
 * read.
 */
#include "reader/netmail/shown_netmail.h"

#include <algorithm>

#include "ftn/msg/msg_file.h"
#include "reader/echo/message_header_text.h"
#include "reader/echo/message_rows.h"
#include "reader/echo/message_text.h"

namespace netmail {
namespace {

// Two centred lines: the file and why it cannot be shown.
std::string UnreadableText(const std::string& name, const base::Status& status) {
  const std::string reason = status.code() == kShortFile ? "it is too short for a netmail message"
                                                         : MsgFileErrorText(status.code());
  return std::string(1, reader::kCentre) + "Cannot read " + name + ":\r" + reader::kCentre + reason;
}

}  // namespace

// `attribute` is a copy, so the added bits change only the text shown, not the message. No blank
// is put before the names here, while " None" brings its own.
std::string NetmailStatusText(uint16_t attribute, uint8_t row_state) {
  if (row_state == reader::esRead) attribute |= kMsgReceived;
  if (row_state == reader::esDeleted) attribute |= kMsgLocal;
  const std::string names = AttributeNames(attribute);
  return "Status:" + (names.empty() ? std::string(" None") : names);
}

std::array<std::string, 4> NetmailHeaderLines(const MsgFileHeader& header, uint16_t number,
                                              uint8_t row_state, std::string_view msgid_value,
                                              const AddressLines& lines) {
  // For callers that have no converted message rows at hand: the lines are built with CP437 and a
  // row converter that lives only for this call.
  echo::ShownRows rows(charset::Charset::kCp437);
  return NetmailHeaderLines(header, number, row_state, msgid_value, lines, rows);
}

std::array<std::string, 4> NetmailHeaderLines(const MsgFileHeader& header, uint16_t number,
                                              uint8_t row_state, std::string_view msgid_value,
                                              const AddressLines& lines, echo::ShownRows& rows) {
  // The addresses are put after their blank in two steps: g++ 12 gives a
  // false -Wrestrict on " " + text at -O2.
  std::string from_address(1, ' ');
  from_address += SenderAddress(header, msgid_value, lines);
  std::string to_address(1, ' ');
  to_address += AddresseeAddress(header, lines);
  // Names and the subject go through OfMessage, while labels, addresses, date and status go
  // through OfProgram. A new header field has to be given to the matching one.
  const std::string from = rows.OfProgram("From   : ") + rows.OfMessage(header.FromUserName) +
                           rows.OfProgram(from_address);
  const std::string to = rows.OfProgram("To     : ") + rows.OfMessage(header.ToUserName) +
                         rows.OfProgram(to_address);
  return {
      echo::HeaderLine(rows, from, rows.OfProgram("Date  : " + header.DateTime)),
      echo::HeaderLine(rows, to, rows.OfProgram(NetmailStatusText(header.Attribute, row_state))),
      rows.OfProgram("Subject: ") + rows.OfMessage(header.Subject),
      rows.OfProgram(echo::HeaderRule(std::to_string(number)))};
}

// The blanks around the number are there with or without marks: message 12 without reply links
// gives " Message #12 ".
std::string NetmailWindowTitle(const MsgFileHeader& header, uint16_t number) {
  std::string title;
  if (header.ReplyTo != 0) title += echo::kPrevReplyMark;
  title += " Message #" + std::to_string(number) + " ";
  if (header.NextReply != 0) title += echo::kNextReplyMark;
  return title;
}

// Only a row still in esForMe qualifies, so a message that has been opened once does not ask
// again. Receipts are ruled out too, or two programs could go on confirming each other's receipts.
bool WantsReturnReceipt(const MsgFileHeader& header, uint8_t row_state) {
  return row_state == reader::esForMe && (header.Attribute & kMsgReturnReceiptRequest) &&
         !(header.Attribute & (kMsgLocal | kMsgReceived | kMsgIsReturnReceipt));
}

ShownNetmail PrepareShownNetmail(reader::ReaderState& state, reader::Reporter& reporter) {
  ShownNetmail shown;
  // The cursor is limited to the last entry so that it cannot index past the table.
  const int entry = std::min<int>(state.CurrentRow[reader::vmNetmailList], reader::kMaxEntries - 1);
  reader::EntryState& e = state.EntryStates[entry];
  shown.number = e.MsgNum;
  const std::string path = MsgFilePath(state.Config.NetmailDir.view(), shown.number);
  base::Result<MsgFileHeader> header = ReadMsgHeader(path);
  // A failed header read is passed on as the result of the text, so the one check below covers
  // both reads.
  base::Result<std::string> text =
      header.ok() ? ReadMsgText(path) : base::Result<std::string>(header.status());
  // Returning here leaves the row's state and its Changed flag as they were, so a message that
  // could not be shown does not count as read.
  if (!text.ok()) {
    reporter.Error(UnreadableText(std::to_string(shown.number) + ".msg", text.status()));
    return shown;
  }
  shown.opened = true;
  shown.header = *header;

  state.LineKind.fill(reader::lkNormal);
  // Cleared before the text is assembled, or the values of the message shown before would remain
  // when this one has none. The test for an empty MsgidValue below relies on it.
  state.MsgidValue.clear();
  state.ReplyAddress.clear();
  AddressLines lines;
  (void)echo::AssembleTextLines(
      state, reader::vmNetmailMessage, *text, [&lines](std::string_view line) { lines.Note(line); },
      reporter);
  if (state.MsgidValue.empty()) {
    // Without MSGID a reply goes to the sender's address as the header line
    // shows it, from INTL, FMPT and the header.
    const std::string shown_address = SenderAddress(shown.header, "", lines);
    // Drops the first and the last character, which enclose the address in the header line: a text
    // of nine characters leaves the seven in the middle. Both must be present, as the subtraction
    // is unsigned.
    state.ReplyAddress = shown_address.substr(1, shown_address.size() - 2);
  }
  echo::ShownRows rows(state.RowCharset[reader::vmNetmailMessage]);
  const auto header_lines =
      NetmailHeaderLines(shown.header, shown.number, e.State, state.MsgidValue, lines, rows);
  for (std::size_t i = 0; i < header_lines.size(); ++i) {
    state.Rows(reader::vmNetmailMessage)[i] = header_lines[i];
  }
  shown.title = NetmailWindowTitle(shown.header, shown.number);

  // Has to come before the state is changed: once the row is esRead, the answer would be no for
  // every message.
  shown.receipt_wanted = WantsReturnReceipt(shown.header, e.State);
  // A deleted row stays deleted, so looking at such a message does not bring it back.
  if (e.State != reader::esDeleted) e.State = reader::esRead;
  e.Changed = true;
  return shown;
}

}  // namespace netmail
