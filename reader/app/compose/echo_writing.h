#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ftn/charset/charset.h"
#include "platform/base/status.h"

namespace reader {

class ReaderApp;

// The echomail writing commands: each prepares the body work file and posts
// it into the open area.
void NewEchoMessage(ReaderApp& app);
void ReplyEchoMessage(ReaderApp& app);
void EditEchoMessage(ReaderApp& app);

// Forward: the forward body of the shown message, then the tail, posted like
// a reply to the shown message's sender under its subject. A message longer
// than the lines shown is forwarded with its whole text from the base.
void ForwardEchoMessage(ReaderApp& app);

// Shows the New Message dialog for a message to `to` about `subject`, runs
// the editor on the body work file and, when the user wrote the body,
// stores it into every area the dialog's list names (compose::kPostNew,
// kPostAnswer or kPostReEdit) and adds it to the open message list. cmOK
// when a copy was stored, cmCancel otherwise. When the editor failed or the
// base refused a copy the text is kept for the user (KeepBodyText), and the
// box names the areas stored and not. `subject` and `to` are UTF-8;
// `original` is the set of the message answered or changed, in which the
// body work file was prepared (compose::PreparedInUtf8).
uint16_t PostMessage(ReaderApp& app, uint8_t post_mode, std::string subject, std::string to,
                     charset::Charset original = charset::Charset::kCp437);

void MessageCancelled(ReaderApp& app);

struct EditorEnd;
// The editor run did not give a text to send: "Message cancelled!", and a
// text the user wrote before the editor failed is kept (KeepBodyText) under
// `heading`.
void EditorCancelled(ReaderApp& app, const EditorEnd& end, const std::vector<std::string>& heading);

// A work file that cannot be written ends the run: the box names the file
// and the reason, the ordered shutdown writes every list state back and
// keeps the work files, and the program ends with the error's code. What
// was noted of the body work file's text (ReaderApp::NoteTextInBody) stays.
void EndOnWorkFileError(ReaderApp& app, const base::Status& status);
// The same when the body work file holds the user's text (`text_in_body`)
// or it was kept elsewhere; `more`, when there is any, is a second box
// (where the text is kept).
void EndOnWorkFileError(ReaderApp& app, const base::Status& status, const std::string& more,
                        bool text_in_body);

}  // namespace reader
