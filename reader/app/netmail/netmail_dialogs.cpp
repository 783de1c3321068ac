/*
 * Runs the dialog that collects the header fields of a new netmail message, and the one that asks
 * what happens to an attached file after sending. The first passes its values through a data
 * record whose entries follow the insertion order of the input controls, so controls, record and
 * read-back must change together. The second needs no record, as the command of the pressed button
 * is the whole answer.
 */
#include "reader/app/netmail/netmail_dialogs.h"

#include <memory>
#include <variant>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/memo_data.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "reader/common/commands.h"
#include "reader/editor/message_memo.h"

namespace reader {

uint16_t RunNewNetmailDialog(tv::Program& program, std::string_view user_name,
                             NewNetmailFields& fields) {
  tv::Dialog dialog(tv::Rect(15, 3, 65, 20), "New netmail message");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);

  dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(2, 2, 7, 3), "From:"));
  dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(12, 2, 48, 3), std::string(user_name)));
  // Inserted in the order of the data record, which is also the Tab order.
  auto* to = dialog.Insert(
      std::make_unique<tv::InputLine>(tv::Rect(11, 3, 48, 4), kNetmailNameFieldBytes));
  // The limit of the field counts bytes: 35 characters of up to four bytes each make 140. The
  // address line keeps a plain limit of 35 and is not switched to UTF-8.
  to->SetUtf8(true);
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 3, 5, 4), "To:", to));
  auto* address =
      dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(11, 4, 48, 5), kNetmailAddressLength));
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 4, 10, 5), "Address:", address));
  auto* subject = dialog.Insert(
      std::make_unique<tv::InputLine>(tv::Rect(11, 5, 48, 6), kNetmailSubjectFieldBytes));
  subject->SetUtf8(true);
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 5, 10, 6), "Subject:", subject));
  auto* cc = dialog.Insert(std::make_unique<editor::MessageMemo>(tv::Rect(11, 6, 48, 9), nullptr,
                                                                 nullptr, kCcBufferSize));
  cc->SetUtf8(true);
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 6, 5, 7), "CC:", cc));
  // The order of the labels fixes the meaning of the bits: as in Turbo Vision, box n stands for
  // bit n, so Crash with File Attached gives 1 + 4 = 5. A new box belongs at the end.
  auto* options = dialog.Insert(std::make_unique<tv::CheckBoxes>(
      tv::Rect(11, 9, 30, 15),
      std::vector<std::string>{"~C~rash", "~H~old", "File ~A~ttached", "File ~R~equest",
                               "Kill/~S~ent", "Co~n~firmation"}));
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 9, 10, 10), "Options:", options));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(30, 10, 48, 12), "~O~k", tv::cmOK, tv::bfDefault));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(30, 13, 48, 15), "Cancel", tv::cmCancel, tv::bfNormal));
  to->Select();

  // The record holds copies, so nothing typed reaches `fields` before OK. Static texts, labels and
  // buttons have no entry in it, which makes To entry 0 and the options entry 4.
  tv::DataRecord data{fields.to, fields.address, fields.subject,
                      tv::MemoData::FromUtf8Text(fields.cc, kCcBufferSize), fields.options};
  if (program.ExecuteDialog(dialog, &data) != tv::cmOK) return tv::cmCancel;
  // get_if gives null when an entry holds another type, and the field then keeps its old value.
  if (const auto* text = std::get_if<std::string>(&data[0])) fields.to = *text;
  if (const auto* text = std::get_if<std::string>(&data[1])) fields.address = *text;
  if (const auto* text = std::get_if<std::string>(&data[2])) fields.subject = *text;
  if (const auto* memo = std::get_if<tv::MemoData>(&data[3])) fields.cc = memo->Text();
  if (const auto* bits = std::get_if<uint16_t>(&data[4])) fields.options = *bits;
  return tv::cmOK;
}

std::optional<std::string> RunFileOptionsDialog(tv::Program& program) {
  tv::Dialog dialog(tv::Rect(1, 1, 50, 7), "File-options");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);
  dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(3, 2, 48, 3),
                                                 "What to do with the file after sending it?"));
  // The three commands serve only as distinct answers that a dialog closes on; their names do not
  // match the button texts. OK means truncate, No means delete, and Yes falls into the default
  // branch below together with the cancel that Esc gives.
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(2, 3, 17, 5), "~T~runcate it", tv::cmOK, tv::bfNormal));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(19, 3, 32, 5), "~D~elete it", tv::cmNo, tv::bfNormal));
  auto* nothing = dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(34, 3, 46, 5), "~N~othing!", tv::cmYes, tv::bfDefault));
  // "Nothing!" is both the default button and the focused one, so a bare Enter leaves the file
  // alone.
  nothing->Select();
  switch (program.ExecView(dialog)) {
    case tv::cmOK:
      return "TFS";
    case tv::cmNo:
      return "KFS";
    default:
      return std::nullopt;
  }
}

}  // namespace reader
