/*
 * Builds the New Message dialog, fills it from the caller's fields, runs it and copies the entries
 * back unless it was cancelled. Values travel in a data record whose entries follow the order in
 * which the input fields are inserted, so insertion, record and read-back must change together.
 */
#include "reader/app/compose/new_message_dialog.h"

#include <memory>
#include <variant>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"
#include "reader/common/commands.h"
#include "reader/compose/crosspost.h"
#include "reader/editor/message_memo.h"

namespace reader {

uint16_t RunNewMessageDialog(tv::Program& program, std::string_view user_name,
                             NewMessageFields& fields) {
  tv::Dialog dialog(tv::Rect(15, 4, 65, 18), "New Message");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);

  dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(2, 2, 7, 3), "From:"));
  dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(12, 2, 46, 3), std::string(user_name)));
  // Inserted in the order of the data record (subject, crosspost list,
  // addressee), which is also the order Tab moves in: the subject has the
  // focus first.
  auto* subject =
      dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(11, 4, 48, 5), kSubjectFieldBytes));
  subject->SetUtf8(true);
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 4, 10, 5), "Subject:", subject));
  // The memo and its record entry below are given the same length limit.
  auto* crossposts = dialog.Insert(std::make_unique<editor::MessageMemo>(
      tv::Rect(2, 9, 48, 12), nullptr, nullptr, static_cast<int>(compose::kCrosspostListLength)));
  crossposts->SetUtf8(true);
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 8, 17, 9), "Crossposted in:", crossposts));
  auto* to = dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(11, 3, 48, 4), kToFieldBytes));
  to->SetUtf8(true);
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 3, 5, 4), "To:", to));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(11, 6, 23, 8), "~O~k", tv::cmOK, tv::bfDefault));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(26, 6, 38, 8), "Cancel", tv::cmCancel, tv::bfNormal));

  // Labels, fixed texts and buttons have no entry, so the indexes are 0 for the subject, 1 for the
  // crosspost list and 2 for the addressee.
  tv::DataRecord data{fields.subject,
                      tv::MemoData::FromUtf8Text(fields.crossposts,
                                                 static_cast<int>(compose::kCrosspostListLength)),
                      fields.to};
  const uint16_t result = program.ExecuteDialog(dialog, &data);
  // On cancel the caller's fields keep their old values; after another command they are read back.
  if (result == tv::cmCancel) return result;
  // An entry that holds another type is skipped and its field stays as it was.
  if (const auto* text = std::get_if<std::string>(&data[0])) fields.subject = *text;
  if (const auto* memo = std::get_if<tv::MemoData>(&data[1])) fields.crossposts = memo->Text();
  if (const auto* text = std::get_if<std::string>(&data[2])) fields.to = *text;
  return result;
}

}  // namespace reader
