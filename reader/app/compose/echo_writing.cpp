#include "reader/app/compose/echo_writing.h"

#include <optional>
#include <string>

#include "ftn/address/address.h"
#include "ftn/hudson/message_header.h"
#include "platform/os/file_lookup.h"
#include "platform/tv/commands.h"
#include "platform/tv/event.h"
#include "reader/app/compose/editor_run.h"
#include "reader/app/compose/new_message_dialog.h"
#include "reader/app/compose/unsent_text.h"
#include "reader/app/echo/echo_screens.h"
#include "reader/app/reader_app.h"
#include "reader/compose/crosspost.h"
#include "reader/compose/echo_bodies.h"
#include "reader/compose/echo_posting.h"
#include "reader/compose/editor_text.h"
#include "reader/compose/forward_body.h"
#include "reader/compose/message_file.h"
#include "reader/compose/stored_text.h"
#include "reader/compose/work_file.h"
#include "reader/echo/board_counts.h"
#include "reader/echo/row_sorter.h"
#include "reader/hudson/list_state_writer.h"

namespace reader {
namespace {

std::string BodyPath(ReaderApp& app) {
  return os::JoinPath(app.directory(), compose::kBodyFileName);
}

// Refuses a posting the base cannot take, before anything is written.
bool BaseTakesPostings(ReaderApp& app) {
  if (app.base().ReadOnly()) {
    app.reporter().Error("\x03The message base is read-only:\r\x03the message cannot be stored.");
    return false;
  }
  if (!compose::HasNumberLeft(app.base())) {
    app.reporter().Error(compose::NoNumberLeftText());
    return false;
  }
  return true;
}

// The posted copy in the open list, sorted in; the view follows.
void ShowPostedRow(ReaderApp& app, const compose::StoredCopy& copy, uint8_t post_mode) {
  ReaderState& state = app.state();
  if (post_mode != compose::kPostReEdit && state.RowCount[vmEchoList] >= kMaxEntries) {
    // The list has no room for another row: the message is in the base all
    // the same, which the user is told, and the list stays as it is.
    app.reporter().Information(std::string(1, kCentre) + "The message is stored.\r" + kCentre +
                               "The list shows only " + std::to_string(kMaxEntries) + " messages.");
    return;
  }
  compose::AddPostedRow(state, copy, post_mode);
  (void)echo::SortRows(
      state, vmEchoList, app.progress(), [&app] { return app.LowMemory(); }, app.reporter());
  if (post_mode != compose::kPostNew) {
    // A message is on screen, and the commands of the viewer act on the
    // list's cursor entry: the cursor stays on the message shown (for a
    // re-edit, the new copy that replaces it), wherever the sort put it.
    const uint16_t shown =
        post_mode == compose::kPostReEdit ? copy.header.MsgNum : app.current_header().MsgNum;
    for (uint16_t i = 0; i < state.RowCount[vmEchoList]; ++i) {
      if (state.EntryStates[i].MsgNum == shown) state.CurrentRow[vmEchoList] = i;
    }
  }
  ListScroller* list = app.ListViewer(vmEchoList);
  if (list != nullptr) list->SetRowLimit(state.RowCount[vmEchoList]);
  if (post_mode == compose::kPostNew) {
    // The first row of an empty list enables its row commands.
    if (state.ViewMode == vmEchoList) app.SetViewMode(vmEchoList);
    // The cursor keeps its row number, and the view scrolls so that the
    // cursor's entry is its top line.
    if (list != nullptr) list->ScrollTo(list->delta().x, state.CurrentRow[vmEchoList]);
    app.RedrawList(vmEchoList);
  } else {
    app.RedrawList(vmEchoMessage);
  }
}

// After a re-edit: the window of the old copy goes, with its lines, and the
// new copy (under the cursor) is shown, unread.
void ReplaceShownMessage(ReaderApp& app) {
  ReaderState& state = app.state();
  app.DisposeViewWindow(vmEchoMessage);
  hudson::WriteBackListStates(state, app.base(), app.progress(), true);
  hudson::FreeControlLines(state);
  // The entry still has the old copy's state; the new copy is unread (and
  // counted so since it was stored), which its Status line shows too.
  EntryState& entry = state.EntryStates[state.CurrentRow[vmEchoList]];
  entry.State = esUnread;
  entry.Changed = false;
  ShowMessage(app);
  // Showing marked it read; it stays unread, and so does its count.
  if (entry.State != esUnread) echo::MoveOpenAreaCount(state, entry.State, esUnread);
  entry.State = esUnread;
  entry.Changed = false;
}

// Whether a line of the crosspost list names a configured area. When none
// does, each line's "Area not found" is shown now, before the editor runs,
// and the dialog is shown again: the text the user would write could be
// stored nowhere. (When some line names an area, the others are reported
// as they are reached while storing.)
bool NamesAnArea(ReaderApp& app, const std::string& crossposts) {
  const std::vector<std::string> lines = compose::CrosspostListLines(crossposts);
  for (const std::string& line : lines) {
    if (compose::FindAreaBoard(app.state(), line) != 0) return true;
  }
  for (const std::string& line : lines) {
    app.reporter().Warning(compose::AreaNotFoundText(config::UpperCase(line)));
  }
  return false;
}

// The user's own message: written under the configured name (compared as
// the message list compares a message's addressee with it), or written here.
bool IsOwnMessage(const hudson::MessageHeader& header, std::string_view user_name) {
  return header.WhoFrom.view() == user_name || (header.MsgAttr & hudson::kAttrLocal) != 0;
}

// The lines of a kept echomail text that say where it was to go.
std::vector<std::string> EchoHeading(const NewMessageFields& fields) {
  std::vector<std::string> heading = {"To: " + fields.to, "Subject: " + fields.subject};
  for (const std::string& line : compose::CrosspostListLines(fields.crossposts)) {
    heading.push_back("Area: " + line);
  }
  return heading;
}

// Some copies the base refused (each refusal had its box): which areas have
// the message and which have not, so that a retry does not post it twice,
// and where the text is kept.
void ReportRefusedCopies(ReaderApp& app, const NewMessageFields& fields,
                         const compose::StoredPosting& stored, charset::Charset body_set) {
  std::vector<std::string> heading = EchoHeading(fields);
  std::string text;
  if (stored.stored_in.empty()) {
    heading.emplace_back("Not stored: the message base refused it.");
    text = "\x03The message is not stored.\r";
  } else {
    const std::vector<std::string> outcome = {ListLine("Stored in:", stored.stored_in),
                                              ListLine("Not stored in:", stored.refused_in)};
    heading.insert(heading.end(), outcome.begin(), outcome.end());
    text = CentredLines(outcome);
  }
  app.reporter().Error(text + KeepBodyText(app, heading, body_set));
}

}  // namespace

void MessageCancelled(ReaderApp& app) { app.reporter().Information("\x03Message cancelled!"); }

void EditorCancelled(ReaderApp& app, const EditorEnd& end,
                     const std::vector<std::string>& heading) {
  if (!end.written) return MessageCancelled(app);
  std::vector<std::string> lines = heading;
  lines.emplace_back("Not sent: the editor did not end normally.");
  app.reporter().Information("\x03Message cancelled!\r" + KeepBodyText(app, lines, end.charset));
}

void EndOnWorkFileError(ReaderApp& app, const base::Status& status) {
  EndOnWorkFileError(app, status, "", app.text_in_body());
}

void EndOnWorkFileError(ReaderApp& app, const base::Status& status, const std::string& more,
                        bool text_in_body) {
  app.reporter().Error(status.message());
  if (!more.empty()) app.reporter().Error(more);
  app.NoteFatalFileError(status.code() > 0 && status.code() < 256 ? status.code() : 1);
  app.NoteTextInBody(text_in_body);
  tv::Event quit;
  quit.what = tv::evCommand;
  quit.command = tv::cmQuit;
  app.PutEvent(quit);
}

uint16_t PostMessage(ReaderApp& app, uint8_t post_mode, std::string subject, std::string to,
                     charset::Charset original) {
  ReaderState& state = app.state();
  subject = compose::CutUtf8(subject, kSubjectFieldBytes);
  to = compose::CutUtf8(to, kToFieldBytes);
  if (!BaseTakesPostings(app)) return tv::cmCancel;

  compose::EchoPosting posting;
  posting.post_mode = post_mode;
  posting.initial_crossposts = compose::InitialCrosspostList(state, app.base().CurrentBoard());
  NewMessageFields fields{std::move(subject), posting.initial_crossposts, std::move(to)};
  while (true) {
    if (RunNewMessageDialog(app, state.Config.UserName.view(), fields) != tv::cmOK) {
      MessageCancelled(app);
      return tv::cmCancel;
    }
    if (fields.crossposts.empty()) {
      app.reporter().Warning("\x03You have to post a message into an echoarea, not into void!");
      return tv::cmCancel;
    }
    if (NamesAnArea(app, fields.crossposts)) break;
  }

  // The header fields go in the body's set: the user's name (CP437) too.
  base::Result<EditorEnd> edited =
      RunEditor(app, BodyPath(app), original,
                fields.subject + fields.to + fields.crossposts +
                    compose::Cp437TextToUtf8(state.Config.UserName.view()));
  if (!edited.ok()) {
    EndOnWorkFileError(app, edited.status());
    return tv::cmCancel;
  }
  if (!edited->send()) {
    EditorCancelled(app, *edited, EchoHeading(fields));
    return tv::cmCancel;
  }

  posting.subject = fields.subject;
  posting.to = fields.to;
  posting.crossposts = fields.crossposts;
  posting.charset = edited->charset;
  base::Result<compose::StoredPosting> stored = compose::StoreEchoPosting(
      state, app.base(), app.reporter(), app.clock().Now(), app.directory(), posting);
  if (!stored.ok()) {
    // TEMPIE still holds the text; a copy of its own outlives the work files.
    EndOnWorkFileError(app, stored.status(),
                       KeepBodyText(app, EchoHeading(fields), posting.charset), true);
    return tv::cmCancel;
  }
  if (!stored->refused_in.empty()) ReportRefusedCopies(app, fields, *stored, posting.charset);
  // No line named an area: nothing was stored, and nothing is listed or
  // replaced.
  if (stored->copies == 0) return tv::cmCancel;
  if (stored->listed) ShowPostedRow(app, *stored->listed, post_mode);
  state.MessagesPosted = true;
  return tv::cmOK;
}

void NewEchoMessage(ReaderApp& app) {
  const std::string path = BodyPath(app);
  base::Status prepared = compose::PrepareNewMessageBody(path, app.state());
  if (!prepared.ok()) return EndOnWorkFileError(app, prepared);
  (void)PostMessage(app, compose::kPostNew, "", "All");
}

namespace {

// A header field of the shown message, decoded for a dialog.
std::string ShownField(ReaderApp& app, std::string_view stored) {
  charset::Converter converter;
  return compose::FieldForDialog(converter, app.state().RowCharset[vmEchoMessage], stored);
}

}  // namespace

void ReplyEchoMessage(ReaderApp& app) {
  const hudson::MessageHeader& shown = app.current_header();
  base::Status prepared = compose::PrepareReplyBody(BodyPath(app), app.state(), shown);
  if (!prepared.ok()) return EndOnWorkFileError(app, prepared);
  (void)PostMessage(app, compose::kPostAnswer, ShownField(app, shown.Subject.view()),
                    ShownField(app, shown.WhoFrom.view()), app.state().RowCharset[vmEchoMessage]);
}

void ForwardEchoMessage(ReaderApp& app) {
  // A message cut at the lines the viewer holds is forwarded whole, its text
  // read again from the base.
  std::string stored;
  const bool cut = compose::OnlyPartShown(app.state(), vmEchoMessage);
  if (cut) {
    const hudson::MessageHeader& header = app.current_header();
    for (uint32_t block = 1; block <= header.NumBlocks; ++block) {
      stored += app.base().ReadTextBlock(header, static_cast<uint16_t>(block)).view();
    }
  }
  const std::string path = BodyPath(app);
  const charset::Charset original = app.state().RowCharset[vmEchoMessage];
  base::Status prepared =
      compose::PrepareForwardBody(path, app.state(), app.current_header(), cut ? &stored : nullptr);
  if (prepared.ok()) prepared = compose::AppendAreaTail(path, app.state(), original);
  if (!prepared.ok()) return EndOnWorkFileError(app, prepared);
  const hudson::MessageHeader& shown = app.current_header();
  (void)PostMessage(app, compose::kPostAnswer, ShownField(app, shown.Subject.view()),
                    ShownField(app, shown.WhoFrom.view()), original);
}

void EditEchoMessage(ReaderApp& app) {
  ReaderState& state = app.state();
  // The edited copy goes out under the user's name, and the message it
  // replaces is purged with the next pack: somebody else's message would be
  // lost and resent as ours.
  if (!IsOwnMessage(app.current_header(), state.Config.UserName.view())) {
    app.reporter().Warning("\x03Only your own messages can be changed.");
    return;
  }
  // The edited copy is made from the lines shown and replaces the message:
  // when the viewer's table is full, lines past it would be lost.
  if (state.RowCount[vmEchoMessage] >= kMaxLines) {
    app.reporter().Warning(
        "\x03Only part of this message is\r\x03shown: it cannot be edited here.");
    return;
  }
  const std::string path = BodyPath(app);
  base::Status prepared = compose::PrepareEditBody(path, state);
  if (!prepared.ok()) return EndOnWorkFileError(app, prepared);
  const hudson::MessageHeader old = app.current_header();
  const uint8_t old_state = state.EntryStates[state.CurrentRow[vmEchoList]].State;
  if (PostMessage(app, compose::kPostReEdit, ShownField(app, old.Subject.view()),
                  ShownField(app, old.WhoTo.view()), state.RowCharset[vmEchoMessage]) != tv::cmOK) {
    return;
  }
  const int32_t record = app.base().FindMessage(old.MsgNum);
  if (record >= 0) {
    app.base().RemoveMessage(static_cast<uint16_t>(record));
    // The old copy is counted as the base now has it: one read before
    // stays there as deleted, one never read is counted nowhere. The new
    // copy was counted as unread when it was stored.
    const std::optional<hudson::MessageHeader> removed =
        app.base().TryReadHeader(static_cast<uint16_t>(record));
    if (removed && (removed->MsgAttr & hudson::kAttrReceived) != 0) {
      echo::MoveOpenAreaCount(state, old_state, esDeleted);
    } else {
      echo::CountRemoved(state, old_state);
    }
  }
  ReplaceShownMessage(app);
}

}  // namespace reader
