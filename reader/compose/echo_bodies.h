#pragma once

#include <string>
#include <vector>

#include "ftn/hudson/message_header.h"
#include "platform/base/status.h"
#include "reader/common/reader_state.h"

// The body work files of the echomail commands, built from the open area and
// the shown message (RowTables[vmEchoMessage], its LineKind and header).
namespace compose {

// The shown message's text lines from the first (display line 4) to the
// last, without the control lines the hidden-lines switch shows: in CP437
// for a CP437 message, else in UTF-8 (compose::PreparedInUtf8).
std::vector<std::string> ShownTextLines(const reader::ReaderState& state);

// The tail of the open area: its footer, tearline and origin line.
// In UTF-8 when the answered message's set `original` is not CP437.
[[nodiscard]] base::Status AppendAreaTail(const std::string& path, const reader::ReaderState& state,
                                          charset::Charset original = charset::Charset::kCp437);

// A new message: the HeaderLines, three empty lines, the tail.
[[nodiscard]] base::Status PrepareNewMessageBody(const std::string& path,
                                                 const reader::ReaderState& state);

// A reply to `shown`: the reply template with its sender, recipient, date and
// time; the quote of its display lines; the tail. In UTF-8 when the shown
// message's set (RowCharset) is not CP437.
[[nodiscard]] base::Status PrepareReplyBody(const std::string& path,
                                            const reader::ReaderState& state,
                                            const hudson::MessageHeader& shown);

// The re-edit of the shown message: its ShownTextLines without the empty
// line right after its control lines; nothing else (the message already
// carries its tail). In UTF-8 when the message's set is not CP437.
[[nodiscard]] base::Status PrepareEditBody(const std::string& path,
                                           const reader::ReaderState& state);

}  // namespace compose
