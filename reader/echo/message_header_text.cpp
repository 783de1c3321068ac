/*
 * Builds the text above an opened echo message: two lines with sender and recipient on the left
 * and date and status on the right, the subject, and a rule carrying the message number.
 * BuildHeaderLines puts them together from the helpers here and passes text through a ShownRows,
 * with separate calls for the program's words and the message's own. The window title is built
 * apart from these lines but uses the same reply marks.
 */
#include "reader/echo/message_header_text.h"

#include "platform/base/text.h"
#include "reader/common/commands.h"
#include "reader/echo/message_rows.h"
#include "reader/echo/view_date.h"

namespace echo {
namespace {

constexpr char kRule = '\xC4';
constexpr std::size_t kNameColumnWidth = 45;
constexpr std::size_t kRuleNumberEnd = 77;
constexpr std::size_t kRuleWidth = 80;

}  // namespace

// Deleted and Read come from the entry's state, the other words from the header's bits. Each word
// brings its own leading space: a read, private, local message gives "Status: Private Read Local",
// and one with nothing to tell gives "Status: None".
std::string StatusText(const hudson::MessageHeader& header, uint8_t state) {
  std::string words;
  if (state == reader::esDeleted) words += " Deleted";
  if (header.MsgAttr & hudson::kAttrPrivate) words += " Private";
  if (state == reader::esRead) words += " Read";
  if (header.MsgAttr & hudson::kAttrUnmoved) words += " Unmoved";
  if (header.MsgAttr & hudson::kAttrLocal) words += " Local";
  if (header.NetAttr & hudson::kNetKillSent) words += " Kill/Sent";
  if (header.NetAttr & hudson::kNetSent) words += " Sent";
  return "Status:" + (words.empty() ? std::string(" None") : words);
}

// Cuts at the '@', else at the first space, else takes everything: "2:280/1@fidonet 12345678" and
// "2:280/1 12345678" both give "2:280/1".
std::string MsgidAddress(std::string_view msgid_value) {
  const std::size_t at = msgid_value.find('@');
  return std::string(
      msgid_value.substr(0, at != std::string_view::npos ? at : msgid_value.find(' ')));
}

std::string HeaderLine(std::string_view left, std::string_view right) {
  std::string line = base::PadRight(left, kNameColumnWidth);
  line += right;
  return line;
}

std::string HeaderRule(std::string_view number) {
  // The number is first padded on the left to end at column 77, then the rule is filled up to 80,
  // leaving three rule characters behind it.
  return base::PadRight(base::PadLeft(number, kRuleNumberEnd, kRule), kRuleWidth, kRule);
}

std::string HeaderLine(const ShownRows& rows, std::string_view left, std::string_view right) {
  std::string line = rows.PadRight(left, kNameColumnWidth);
  line += right;
  return line;
}

std::array<std::string, 4> BuildHeaderLines(const hudson::MessageHeader& header, uint8_t state,
                                            std::string_view msgid_value) {
  // A local object is enough, as the lines are returned as strings of their own.
  ShownRows rows(charset::Charset::kCp437);
  return BuildHeaderLines(header, state, msgid_value, rows);
}

std::array<std::string, 4> BuildHeaderLines(const hudson::MessageHeader& header, uint8_t state,
                                            std::string_view msgid_value, ShownRows& rows) {
  std::string from = rows.OfProgram("From   : ") + rows.OfMessage(header.WhoFrom.str());
  if (!msgid_value.empty()) from += " (" + rows.OfMessage(MsgidAddress(msgid_value)) + ")";
  const std::string date = rows.OfProgram("Date  : " + FormatViewDate(header.PostDate.view()) +
                                          " " + header.PostTime.str());
  const std::string to = rows.OfProgram("To     : ") + rows.OfMessage(header.WhoTo.str());

  std::string number;
  // A missing mark is replaced by a space, so the digits keep their columns in the rule. The title
  // below leaves it out instead.
  number += header.PrevReply != 0 ? kPrevReplyMark : ' ';
  number += std::to_string(header.MsgNum);
  number += header.NextReply != 0 ? kNextReplyMark : ' ';
  return {HeaderLine(rows, from, date),
          HeaderLine(rows, to, rows.OfProgram(StatusText(header, state))),
          rows.OfProgram("Subject: ") + rows.OfMessage(header.Subject.str()),
          rows.OfProgram(HeaderRule(number))};
}

std::string MessageWindowTitle(const hudson::MessageHeader& header) {
  std::string title;
  if (header.PrevReply != 0) title += kPrevReplyMark;
  title += " Message #" + std::to_string(header.MsgNum) + " ";
  if (header.NextReply != 0) title += kNextReplyMark;
  return title;
}

}  // namespace echo
