#include "reader/app/netmail/netmail_writing.h"

#include <optional>
#include <string_view>
#include <vector>

#include "ftn/address/address.h"
#include "ftn/msg/msg_folder.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"
#include "platform/tv/command_set.h"
#include "platform/tv/commands.h"
#include "platform/tv/file_dialog.h"
#include "reader/app/compose/echo_writing.h"
#include "reader/app/compose/editor_run.h"
#include "reader/app/compose/unsent_text.h"
#include "reader/app/netmail/names_dialogs.h"
#include "reader/app/netmail/netmail_dialogs.h"
#include "reader/app/netmail/netmail_screens.h"
#include "reader/app/reader_app.h"
#include "reader/compose/area_identity.h"
#include "reader/compose/body_file.h"
#include "reader/compose/echo_bodies.h"
#include "reader/compose/editor_text.h"
#include "reader/compose/msg_serial.h"
#include "reader/compose/stored_rows.h"
#include "reader/compose/stored_text.h"
#include "reader/compose/work_file.h"
#include "reader/netmail/netmail_control_file.h"
#include "reader/netmail/netmail_options.h"
#include "reader/netmail/netmail_saving.h"
#include "reader/netmail/receipt_text.h"
#include "reader/netmail/recipients.h"
#include "reader/netmail/written_netmail_row.h"
#include "reader/nodelist/nodelist_lookup.h"

namespace reader {
namespace {

std::string WorkPath(ReaderApp& app, const char* name) {
  return os::JoinPath(app.directory(), name);
}

std::string FileTooLongText() {
  return "\x03The path of this file is too\r\x03long for the subject line:\r\x03it cannot be "
         "attached.";
}

// Whether an address typed in a dialog can be parsed; when not, the
// parser's box has said why, and the caller asks again, so that a typing
// error neither loses the message nor sends it to a wrong node.
bool AddressTakes(ReaderApp& app, std::string_view typed) {
  const std::string_view text = base::TrimBlanks(typed);
  // Empty is accepted here because it has a meaning for both callers: in the main dialog it asks
  // for a nodelist lookup, in the "Name not found" dialog it gives the recipient up.
  if (text.empty()) return true;
  const std::string aka = compose::CurrentAkaAddress(app.state());
  config::Address parsed;
  return config::ParseAddress(text, aka, app.reporter(), parsed);
}

// One recipient's name and address after the lookup; nothing when the user
// cancelled its dialog.
struct Addressee {
  std::string name;
  std::string address;
};

// A name typed in the dialog is UTF-8 (`utf8_names`), the nodelist's are
// CP437: the lookup and its boxes take it in CP437, and a name chosen there
// comes back in UTF-8.
std::optional<Addressee> ResolveAddress(ReaderApp& app, const netmail::Recipient& recipient,
                                        const std::string& typed_address, bool utf8_names) {
  Addressee addressee{recipient.name,
                      recipient.is_to ? std::string(base::TrimBlanks(typed_address)) : ""};
  if (!addressee.address.empty()) return addressee;
  const std::string name_cp437 =
      utf8_names ? compose::Utf8TextToCp437(recipient.name) : recipient.name;
  nodelist::NodelistLookup lookup(nodelist::IndexPathIn(app.directory()));
  if (lookup.IsValid(name_cp437)) {
    std::optional<nodelist::NameAndAddress> chosen = RunNamesDialog(app, lookup.matches());
    if (!chosen) return std::nullopt;
    addressee.name = utf8_names ? compose::Cp437TextToUtf8(chosen->name) : chosen->name;
    addressee.address = chosen->address;
  } else {
    std::optional<std::string> typed;
    do {
      typed = RunNameNotFoundDialog(app, name_cp437);
      if (!typed) return std::nullopt;
    } while (!AddressTakes(app, *typed));
    addressee.address = base::TrimBlanks(*typed);
    // An empty address would parse as our own: the mail would go to ourselves.
    if (addressee.address.empty()) return std::nullopt;
  }
  return addressee;
}

// While the file dialogs are open, only OK, Cancel, Yes and No are enabled;
// the set in force before comes back when this goes.
class FileDialogCommands {
 public:
  // The set in force is copied in the initializer list, before the body narrows it; the other way
  // round the destructor would restore the narrowed set.
  explicit FileDialogCommands(ReaderApp& app) : app_(app), saved_(app.GetCommands()) {
    app_.SetCommands({tv::cmOK, tv::cmCancel, tv::cmYes, tv::cmNo});
  }
  ~FileDialogCommands() { app_.SetCommands(saved_); }

 private:
  ReaderApp& app_;
  tv::CommandSet saved_;
};

// The attached file and what to do with it after sending.
struct Attachment {
  std::string path;
  std::optional<std::string> flags;
};

// The caller treats these differently: kTooLong skips one recipient, kCancelled ends the writer
// with the remaining recipients unwritten.
enum class AttachOutcome { kChosen, kTooLong, kCancelled };

// Asks for the file, checks its path, then asks what to do with it. `out` is filled on kChosen; on
// the other outcomes it is left as it came.
AttachOutcome ChooseAttachment(ReaderApp& app, const std::string& subject, Attachment& out) {
  // A local of the whole function, so the narrowed commands also hold during the error box and the
  // file options dialog, and every return restores them.
  FileDialogCommands narrowed(app);
  // The subject typed in the main dialog serves as the starting name or wildcard.
  tv::FileDialog dialog(subject.empty() ? "*.*" : subject, "Select file", "", tv::fdOpenButton,
                        app.directory());
  dialog.SetHelpCtx(hcDialog);
  const uint16_t answer = app.ExecView(dialog);
  if (answer != tv::cmOK && answer != tv::cmFileOpen) return AttachOutcome::kCancelled;
  // The path travels in the subject field of the header, so it must fit there whole; a shortened
  // path would name another file.
  if (dialog.file_name().size() > kNetmailSubjectLength) {
    app.reporter().Error(FileTooLongText());
    return AttachOutcome::kTooLong;
  }
  out.path = dialog.file_name();
  out.flags = RunFileOptionsDialog(app);
  return AttachOutcome::kChosen;
}

// The netmail just stored, in the netmail list (new netmails, replies and
// receipts) or back in the echomail viewer.
void ShowWrittenNetmail(ReaderApp& app, uint8_t kind, uint16_t number,
                        const netmail::MsgFileHeader& header) {
  ReaderState& state = app.state();
  if (kind == netmail::kNetmailReplyToEcho) {
    app.RedrawList(vmEchoMessage);
    return;
  }
  ListScroller* list = app.ListViewer(vmNetmailList);
  // Without a list there is no row to add; the message is already on disk by now.
  if (list == nullptr) return;
  const uint16_t cursor = state.CurrentRow[vmNetmailList];
  // The cursor is remembered by message number, because the new row may shift the row indexes. An
  // empty list, or a cursor past its end, gives no number.
  const std::optional<uint16_t> cursor_number =
      cursor < state.RowCount[vmNetmailList]
          ? std::optional<uint16_t>(state.EntryStates[cursor].MsgNum)
          : std::nullopt;
  // Adding the row puts the cursor on it, which may scroll the list; the
  // cursor goes back to the message it was on, in the view as it was.
  const int top = list->position().top;
  AddNetmailRow(app, number);
  netmail::SettleWrittenNetmail(
      state, number, header.Subject, cursor_number, app.progress(),
      [&app] { return app.LowMemory(); }, app.reporter());
  // This comes after the settling, which decides the cursor's row; passing the old top keeps the
  // window from scrolling.
  list->MoveCursor({state.CurrentRow[vmNetmailList], top});
  app.RedrawList(kind == netmail::kNetmailNew ? vmNetmailList : vmNetmailMessage);
}

// Once some copies are stored: for whom they are and for whom not (from
// `first_unsent` on), so that a retry does not send any twice.
std::vector<std::string> StoredSoFar(const std::vector<netmail::Recipient>& recipients,
                                     const std::vector<std::string>& stored_for,
                                     std::size_t first_unsent) {
  if (stored_for.empty()) return {};
  std::vector<std::string> unsent;
  for (std::size_t i = first_unsent; i < recipients.size(); ++i) {
    unsent.push_back(recipients[i].name);
  }
  return {ListLine("Stored for:", stored_for), ListLine("Not stored for:", unsent)};
}

// The lines of a kept netmail text that say where it was to go, and what
// became of it.
std::vector<std::string> NetmailHeading(const NewNetmailFields& fields,
                                        const std::vector<netmail::Recipient>& recipients,
                                        const std::vector<std::string>& stored_so_far) {
  std::vector<std::string> heading;
  for (const netmail::Recipient& recipient : recipients) {
    std::string line = recipient.is_to ? "To: " : "Cc: ";
    line += recipient.name;
    const std::string_view address = base::TrimBlanks(fields.address);
    if (recipient.is_to && !address.empty()) {
      line += ", ";
      line += address;
    }
    heading.push_back(std::move(line));
  }
  heading.push_back("Subject: " + fields.subject);
  heading.insert(heading.end(), stored_so_far.begin(), stored_so_far.end());
  return heading;
}

}  // namespace

void WriteNetmail(ReaderApp& app, uint8_t kind, std::string subject, std::string name,
                  std::string address, charset::Charset original) {
  ReaderState& state = app.state();
  const bool receipt = kind == netmail::kNetmailReceipt;
  NewNetmailFields fields{
      receipt ? name.substr(0, kNetmailNameLength) : compose::CutUtf8(name, kNetmailNameFieldBytes),
      address.substr(0, kNetmailAddressLength),
      receipt ? subject.substr(0, kNetmailSubjectLength)
              : compose::CutUtf8(subject, kNetmailSubjectFieldBytes),
      "", netmail::kDefaultOptions};
  if (!receipt) {
    do {
      if (RunNewNetmailDialog(app, state.Config.UserName.view(), fields) != tv::cmOK) {
        MessageCancelled(app);
        return;
      }
    } while (!AddressTakes(app, fields.address));
  }
  const std::vector<netmail::Recipient> recipients = netmail::SplitRecipients(fields.cc, fields.to);
  if (recipients.empty()) {
    MessageCancelled(app);
    return;
  }

  const std::string body_path = WorkPath(app, compose::kBodyFileName);
  const std::string control_path = WorkPath(app, compose::kControlFileName);
  // The set the body is stored in, and the header fields with it.
  charset::Charset stored_set = charset::Charset::kCp437;
  if (!receipt) {
    base::Result<EditorEnd> edited =
        RunEditor(app, body_path, original,
                  fields.to + fields.subject + fields.cc +
                      compose::Cp437TextToUtf8(state.Config.UserName.view()));
    if (!edited.ok()) return EndOnWorkFileError(app, edited.status());
    if (!edited->send()) {
      return EditorCancelled(app, *edited, NetmailHeading(fields, recipients, {}));
    }
    stored_set = edited->charset;
  }
  charset::Converter converter;

  std::vector<std::string> stored_for;
  for (std::size_t at = 0; at < recipients.size(); ++at) {
    const netmail::Recipient& recipient = recipients[at];
    // What becomes of the text when this recipient's copy cannot be stored.
    const auto keep = [&](const char* why = nullptr) {
      const std::vector<std::string> outcome = StoredSoFar(recipients, stored_for, at);
      std::vector<std::string> heading = NetmailHeading(fields, recipients, outcome);
      if (why != nullptr) heading.emplace_back(why);
      std::string text = CentredLines(outcome);
      text += KeepBodyText(app, heading, stored_set, !receipt);
      return text;
    };
    std::optional<Addressee> addressee = ResolveAddress(app, recipient, fields.address, !receipt);
    if (!addressee && app.InputEnded()) {
      // A signal or the terminal's loss ended the dialog, not the user: the
      // text is kept, and named on stderr at the end (no box can be seen).
      (void)keep("Not sent: the reader was ended before the address was known.");
      return;
    }
    if (!addressee) {
      MessageCancelled(app);
      continue;
    }
    const std::string aka = compose::CurrentAkaAddress(state);
    netmail::NetmailControlLines lines;
    lines.from_text = aka;
    if (!config::ParseAddress(aka, aka, app.reporter(), lines.from) ||
        !config::ParseAddress(addressee->address, aka, app.reporter(), lines.to)) {
      continue;  // the parser has said why; nothing is stored for this one
    }
    lines.to_text = netmail::IntlAddressText(addressee->address, lines.to);

    if (fields.options & netmail::kOptionFileAttached) {
      Attachment attachment;
      switch (ChooseAttachment(app, fields.subject, attachment)) {
        case AttachOutcome::kCancelled:
          if (app.InputEnded()) {
            (void)keep("Not sent: the reader was ended before the file was chosen.");
          } else {
            MessageCancelled(app);
          }
          return;
        case AttachOutcome::kTooLong:
          continue;
        case AttachOutcome::kChosen:
          fields.subject = attachment.path;
          lines.file_flags = attachment.flags;
          break;
      }
    }

    const os::LocalTime now = app.clock().Now();
    lines.serial = compose::MakeMsgSerial(now, state.LastMsgSerial);
    if (kind != netmail::kNetmailNew) lines.reply = state.MsgidValue;
    if (stored_set != charset::Charset::kCp437) {
      lines.version = compose::VersionTextIn(converter, stored_set);
      lines.chrs = charset::ChrsLine(stored_set);
    }
    compose::WorkFile control(control_path, compose::WorkFile::Mode::kCreate);
    control.WriteLines(netmail::NetmailControlFileLines(lines));
    if (base::Status closed = control.Close(); !closed.ok()) {
      return EndOnWorkFileError(app, closed, keep(), true);
    }

    netmail::MsgFileHeader header;
    header.FromUserName = state.Config.UserName.str();
    header.ToUserName = addressee->name;
    header.Subject = fields.subject;
    if (!receipt) {
      header.FromUserName = compose::HeaderFieldIn(
          converter, stored_set, compose::Cp437TextToUtf8(state.Config.UserName.view()),
          kNetmailNameLength);
      header.ToUserName =
          compose::HeaderFieldIn(converter, stored_set, addressee->name, kNetmailNameLength);
      // A file attach's subject is the file's path, bytes as they are.
      if ((fields.options & netmail::kOptionFileAttached) == 0) {
        header.Subject =
            compose::HeaderFieldIn(converter, stored_set, fields.subject, kNetmailSubjectLength);
      }
    }
    header.DateTime = netmail::FormatMsgDateTime(
        {now.year, now.month, now.day, now.hour, now.minute, now.second});
    header.OrigNet = lines.from.Net;
    header.OrigNode = lines.from.Node;
    header.DestNet = lines.to.Net;
    header.DestNode = lines.to.Node;
    header.Attribute = netmail::MessageAttribute(fields.options, kind);
    base::Result<uint16_t> number =
        netmail::SaveNetmail(state.Config.NetmailDir.view(), header, control_path, body_path);
    if (!number.ok()) {
      if (number.status().code() == netmail::kFolderFull) {
        app.reporter().Error(netmail::FolderFullText());
        app.reporter().Error(keep());
        return;
      }
      return EndOnWorkFileError(app, number.status(), keep(), true);
    }
    stored_for.push_back(addressee->name);
    // A stored netmail waits for the scan program as a posting does.
    state.MessagesPosted = true;
    ShowWrittenNetmail(app, kind, *number, header);
  }
}

void NewNetmail(ReaderApp& app) {
  const std::string path = WorkPath(app, compose::kBodyFileName);
  const base::Status prepared = compose::PrepareNewMessageBody(path, app.state());
  if (!prepared.ok()) return EndOnWorkFileError(app, prepared);
  WriteNetmail(app, netmail::kNetmailNew, "", "", "");
}

void ReplyNetmail(ReaderApp& app, const netmail::MsgFileHeader& shown) {
  ReaderState& state = app.state();
  const std::string path = WorkPath(app, compose::kBodyFileName);
  // The date as far as its first blank, the time after it.
  const std::string_view date_time = shown.DateTime;
  const std::size_t blank = date_time.find(' ');
  const std::string_view date = blank == std::string_view::npos ? "" : date_time.substr(0, blank);
  const std::string_view time =
      blank == std::string_view::npos ? date_time : date_time.substr(blank + 1);
  const charset::Charset original = state.RowCharset[vmNetmailMessage];
  base::Status prepared = compose::WriteReplyTemplate(path, state.Config, shown.FromUserName,
                                                      shown.ToUserName, date, time, original);
  if (prepared.ok()) {
    prepared = compose::AppendQuote(path, compose::RowsAsStored(state, vmNetmailMessage),
                                    state.LineKind, state.RowCount[vmNetmailMessage],
                                    shown.FromUserName, state.Config, original,
                                    /*to_last_line=*/true);
  }
  if (prepared.ok()) prepared = compose::AppendAreaTail(path, state, original);
  if (!prepared.ok()) return EndOnWorkFileError(app, prepared);
  charset::Converter converter;
  WriteNetmail(app, netmail::kNetmailReply,
               compose::FieldForDialog(converter, original, shown.Subject),
               compose::FieldForDialog(converter, original, shown.FromUserName), state.ReplyAddress,
               original);
}

void ReplyByNetmail(ReaderApp& app) {
  ReaderState& state = app.state();
  const std::string path = WorkPath(app, compose::kBodyFileName);
  const hudson::MessageHeader& shown = app.current_header();
  base::Status prepared = compose::PrepareReplyBody(path, state, shown);
  if (!prepared.ok()) return EndOnWorkFileError(app, prepared);
  // The reply leaves from the open area's address, which stays in use.
  const uint8_t aka = state.CurrentArea().AkaIndex;
  if (aka >= 1 && aka <= kMaxAkas) state.CurrentAka = aka;
  const charset::Charset original = state.RowCharset[vmEchoMessage];
  charset::Converter converter;
  WriteNetmail(app, netmail::kNetmailReplyToEcho,
               compose::FieldForDialog(converter, original, shown.Subject.view()),
               compose::FieldForDialog(converter, original, shown.WhoFrom.view()),
               state.ReplyAddress, original);
}

void SendReceipt(ReaderApp& app, const netmail::MsgFileHeader& shown) {
  ReaderState& state = app.state();
  const std::string path = WorkPath(app, compose::kBodyFileName);
  // Starts from an empty file, since the steps below append and would otherwise add to the text of
  // an earlier message.
  base::Status prepared = compose::WriteWorkFile(path, "");
  if (prepared.ok()) {
    prepared = compose::AppendLines(path, netmail::ReceiptLines(shown.ToUserName, shown.Subject,
                                                                shown.DateTime, app.clock().Now()));
  }
  if (prepared.ok()) prepared = compose::AppendAreaTail(path, state);
  if (!prepared.ok()) return EndOnWorkFileError(app, prepared);
  WriteNetmail(app, netmail::kNetmailReceipt, shown.Subject, shown.FromUserName,
               state.ReplyAddress);
}

}  // namespace reader
