/*
 * Runs a modal dialog with three texts and three check boxes and turns what the user entered into
 * criteria. One positional data record carries the values both ways: it starts from
 * default-constructed criteria, goes through ExecuteDialog and is read back by index after OK. The
 * insertion order of the input views, the order of the record and the indexes read at the end must
 * therefore agree.
 */
#include "reader/app/maintenance/delete_global_dialog.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "reader/common/commands.h"

namespace reader {
namespace {

// get_if yields null when the field holds another alternative, so a mismatch gives an empty text
// instead of throwing.
std::string TextOf(const tv::DataField& field) {
  const std::string* text = std::get_if<std::string>(&field);
  return text != nullptr ? *text : std::string();
}

}  // namespace

std::optional<hudson::GlobalCriteria> RunDeleteGlobalDialog(tv::Program& program) {
  tv::Dialog dialog(tv::Rect(5, 2, 66, 11), "Delete Global");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);

  constexpr int kText = static_cast<int>(hudson::kGlobalTextLength);
  constexpr int kDate = static_cast<int>(hudson::kGlobalDateLength);
  // Inserted in the order of the data record: subject, date, the boxes
  // (sender, subject, date from the top), sender.
  auto* subject = dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(11, 3, 53, 4), kText));
  auto* date = dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(11, 4, 21, 5), kDate));
  dialog.Insert(
      std::make_unique<tv::CheckBoxes>(tv::Rect(54, 2, 59, 5), std::vector<std::string>(3)));
  // On the top row, but inserted last of the inputs, which also decides the Tab order: from here
  // Tab passes OK, Cancel, subject and date and reaches the boxes on the fifth press.
  auto* sender = dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(11, 2, 53, 3), kText));
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 2, 7, 3), "From:", sender));
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 3, 10, 4), "Subject:", subject));
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 4, 7, 5), "Date:", date));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(12, 6, 22, 8), "~O~K", tv::cmOK, tv::bfDefault));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(34, 6, 46, 8), "Cancel", tv::cmCancel, tv::bfNormal));

  // The user starts on the top line.
  sender->Select();

  const hudson::GlobalCriteria start;
  tv::DataRecord data{start.subject, start.date, start.boxes, start.sender};
  // Any ending but OK drops the typed values.
  if (program.ExecuteDialog(dialog, &data) != tv::cmOK) return std::nullopt;
  hudson::GlobalCriteria criteria;
  criteria.subject = TextOf(data[0]);
  criteria.date = TextOf(data[1]);
  const uint16_t* boxes = std::get_if<uint16_t>(&data[2]);
  criteria.boxes = boxes != nullptr ? *boxes : 0;
  criteria.sender = TextOf(data[3]);
  return criteria;
}

}  // namespace reader
