/*
 * Stores a finished message once for each area in its crosspost list, then shows the result in the
 * message list. StoreEchoPosting writes the control-line file and appends it with the body file,
 * which must already be in the directory, to the message base under a new header per area. The
 * copy it returns as `listed` is what AddPostedRow turns into a row. Area table, cursor and board
 * counts are shared through ReaderState, so the open area must not change between the two calls.
 */
#include "reader/compose/echo_posting.h"

#include <optional>
#include <string_view>
#include <vector>

#include "ftn/address/address.h"
#include "ftn/hudson/base_records.h"
#include "platform/os/file_lookup.h"
#include "reader/compose/area_identity.h"
#include "reader/compose/control_lines.h"
#include "reader/compose/crosspost.h"
#include "reader/compose/editor_text.h"
#include "reader/compose/msg_serial.h"
#include "reader/compose/posted_header.h"
#include "reader/compose/stored_text.h"
#include "reader/compose/work_file.h"
#include "reader/echo/board_counts.h"
#include "reader/echo/message_rows.h"

namespace compose {
namespace {

// The REPLY value of the shown message, from its control lines (kept
// without their 01h byte); none when it has no REPLY line. A re-edited
// copy answers what the old copy answered.
std::optional<std::string> ShownReplyValue(const reader::ReaderState& state) {
  constexpr std::string_view kReplyPrefix = "REPLY:";
  for (int i = 0; i < reader::kMaxHiddenLines; ++i) {
    const std::string& line = state.HiddenLines[i];
    // The first used slot with the prefix wins. One blank after it is removed, since ReplyLine
    // puts one back: "REPLY: 2:280/5 0badcafe" gives "2:280/5 0badcafe".
    if (!state.HiddenLineUsed[i] || !line.starts_with(kReplyPrefix)) continue;
    std::string value = line.substr(kReplyPrefix.size());
    if (value.starts_with(' ')) value.erase(0, 1);
    return value;
  }
  return std::nullopt;
}

base::Status WriteControlFile(reader::ReaderState& state, const os::LocalTime& now,
                              const std::string& path, const EchoPosting& posting) {
  EchoControlLines lines;
  lines.address = AreaAddress(state, OpenArea(state));
  // The serial is made once per posting, so the copies in all listed areas carry the same MSGID.
  lines.serial = MakeMsgSerial(now, state.LastMsgSerial);
  // The value may be empty when the answered message had no MSGID; EchoControlFileLines then
  // writes no REPLY line. A new message leaves `reply` unset.
  if (posting.post_mode == kPostAnswer) lines.reply = state.MsgidValue;
  if (posting.post_mode == kPostReEdit) lines.reply = ShownReplyValue(state);
  charset::Converter converter;
  // An untouched list leaves `crossposts` unset and the message gets no notes, even though the
  // list starts with the open area's name.
  if (posting.crossposts != posting.initial_crossposts) {
    lines.crossposts = CrosspostListLines(posting.crossposts);
    for (std::string& line : *lines.crossposts) {
      line = converter.EncodeUtf8(posting.charset, line).bytes;
    }
  }
  if (posting.charset != charset::Charset::kCp437) {
    lines.version = VersionTextIn(converter, posting.charset);
    lines.chrs = charset::ChrsLine(posting.charset);
  }
  return WriteWorkLines(path, EchoControlFileLines(lines));
}

}  // namespace

bool HasNumberLeft(hudson::MessageBase& base) {
  return base.HighestNumber() < hudson::kHighestMessageNumber;
}

std::string NoNumberLeftText() {
  return "\x03The message base has no message number left.\r\x03The message cannot be stored.";
}

std::string AreaNotFoundText(std::string_view upper_name) {
  // The leading std::string makes each + join text; a char added to a literal would move a pointer
  // instead.
  return std::string(1, reader::kCentre) + "Area not found\r" + reader::kCentre +
         std::string(upper_name);
}

base::Result<StoredPosting> StoreEchoPosting(reader::ReaderState& state, hudson::MessageBase& base,
                                             reader::Reporter& reporter, const os::LocalTime& now,
                                             const std::string& directory,
                                             const EchoPosting& posting) {
  const std::string control_path = os::JoinPath(directory, kControlFileName);
  const std::string body_path = os::JoinPath(directory, kBodyFileName);
  base::Status written = WriteControlFile(state, now, control_path, posting);
  // Nothing has been stored at this point, so the whole call fails. Later failures concern one
  // area only: they are reported and the loop goes on, so a returned value may still hold 0
  // copies.
  if (!written.ok()) return written;

  PostedMessage message;
  charset::Converter converter;
  message.to = HeaderFieldIn(converter, posting.charset, posting.to,
                             decltype(hudson::MessageHeader::WhoTo)::kCapacity);
  // HeaderFieldIn is given UTF-8 here, hence the step from the configuration's CP437. The capacity
  // passed is that of the header field the text goes into.
  message.from =
      HeaderFieldIn(converter, posting.charset, Cp437TextToUtf8(state.Config.UserName.view()),
                    decltype(hudson::MessageHeader::WhoFrom)::kCapacity);
  message.subject = HeaderFieldIn(converter, posting.charset, posting.subject,
                                  decltype(hudson::MessageHeader::Subject)::kCapacity);
  (void)config::ParseAddress("", CurrentAkaAddress(state), reporter, message.from_address);

  const uint8_t open_board = OpenArea(state).Board;
  StoredPosting stored;
  bool listed_on_open_board = false;
  for (const std::string& line : CrosspostListLines(posting.crossposts)) {
    const std::string upper = config::UpperCase(line);
    // The area's name, without the description the dialog's line may carry.
    const std::string area = upper.substr(0, upper.find(' '));
    message.board = FindAreaBoard(state, upper);
    // Board 0 is FindAreaBoard's answer for no match, which an empty line within the list gets
    // too.
    if (message.board == 0) {
      reporter.Warning(AreaNotFoundText(upper));
      continue;
    }
    // The highest number is asked for in each pass, not once before the loop, so that copies get
    // different numbers: after 41, two areas get 42 and 43.
    message.number = static_cast<uint16_t>(base.HighestNumber() + 1);
    hudson::MessageHeader header = BuildPostedHeader(message, now);
    base::Status appended = base.AppendMessage(header, control_path, body_path);
    if (!appended.ok()) {
      reporter.Error(appended.message());
      stored.refused_in.push_back(area);
      continue;
    }
    // Counted only after the append has succeeded, so a refused copy does not raise the board's
    // count.
    echo::CountPosted(state, message.board);
    ++stored.copies;
    stored.stored_in.push_back(area);
    // A new message or an answer is listed only by its copy in the open
    // area; a re-edit replaces the row under the cursor in any case.
    const bool on_open_board = message.board == open_board;
    // A re-edit needs some copy for its row, so any copy stands in until one lands on the open
    // board. With open board 5 and a list for boards 12, 5 and 9, board 12 is taken first, 5
    // replaces it and 9 is passed over.
    const bool stand_in = posting.post_mode == kPostReEdit && !listed_on_open_board;
    if (on_open_board || stand_in) {
      // The new header is the last record, so its index is HeaderCount() - 1, and it has to be
      // read before the next append.
      stored.listed = StoredCopy{header, static_cast<uint16_t>(base.HeaderCount() - 1)};
      listed_on_open_board = on_open_board;
    }
  }
  return stored;
}

void AddPostedRow(reader::ReaderState& state, const StoredCopy& copy, uint8_t post_mode) {
  reader::RowTable& rows = state.RowTables[reader::vmEchoList];
  uint16_t& count = state.RowCount[reader::vmEchoList];
  std::string row = echo::BuildMessageRow(copy.header);
  if (post_mode == kPostReEdit) {
    const uint16_t at = state.CurrentRow[reader::vmEchoList];
    // A cursor past the list has no row to replace, and the list is left as it is.
    if (at >= count) return;
    rows[at] = std::move(row);
    // The row now points at the new copy's number and record; State and Changed keep the old
    // copy's values.
    state.EntryStates[at].MsgNum = copy.header.MsgNum;
    state.EntryStates[at].HeaderRec = copy.record;
    return;
  }
  // A full list takes no further row; the message itself is already in the base.
  if (count >= reader::kMaxEntries) return;
  rows[count] = std::move(row);
  reader::EntryState& entry = state.EntryStates[count];
  // A message that IsIgnored picks out is entered as read from the start.
  entry.State = echo::IsIgnored(copy.header, state.Config) ? reader::esRead : reader::esUnread;
  entry.Changed = false;
  entry.MsgNum = copy.header.MsgNum;
  entry.HeaderRec = copy.record;
  ++count;
}

}  // namespace compose
