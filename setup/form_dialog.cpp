/*
 * Runs forms of input lines in a loop until the values pass a check or the user leaves. The typed
 * text lives in one data record outside the loop, so each new dialog starts from it after a fault.
 * The caller's fields are written once, on success.
 */
#include "setup/form_dialog.h"

#include <algorithm>
#include <memory>
#include <variant>

#include "platform/tv/button.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/message_box.h"

namespace setup {
namespace {

constexpr int kWidth = 76;

}  // namespace

tv::Rect CentredBox(const tv::Program& program, int width, int height) {
  const tv::Point area = program.desktop() != nullptr ? program.desktop()->size() : program.size();
  // A box larger than the area starts at 0 instead of a negative place; 60 columns in 80 start at
  // (80 - 60) / 2 = 10.
  const int x = std::max(0, (area.x - width) / 2);
  const int y = std::max(0, (area.y - height) / 2);
  return tv::Rect(x, y, x + width, y + height);
}

void ShowFault(tv::Program& program, const std::string& text) {
  (void)tv::MessageBoxRect(program, CentredBox(program, 60, 9), text, tv::mfError | tv::mfOKButton);
}

StepEnd RunForm(tv::Program& program, const std::string& title, std::vector<FormField>& fields,
                const FormCheck& check) {
  tv::DataRecord data;
  for (const FormField& field : fields) data.emplace_back(field.value);
  for (;;) {
    const int rows = static_cast<int>(fields.size());
    // Three fields give 9 rows: inputs on 2 to 4, buttons on 6 and 7, the frame on 0 and 8.
    tv::Dialog dialog(tv::Rect(0, 0, kWidth, rows + 6), title);
    dialog.SetOptions(dialog.options() | tv::ofCentered);
    std::size_t label_width = 0;
    for (const FormField& field : fields) label_width = std::max(label_width, field.label.size());
    const int input_x = static_cast<int>(label_width) + 4;
    for (int i = 0; i < rows; ++i) {
      const FormField& field = fields[i];
      // With input_x 14 and max_len 70 the sum is 86, so the line is cut to column 74 and stays
      // within the frame.
      const int right = std::min(kWidth - 2, input_x + field.max_len + 2);
      auto* input = dialog.Insert(
          std::make_unique<tv::InputLine>(tv::Rect(input_x, 2 + i, right, 3 + i), field.max_len));
      dialog.Insert(
          std::make_unique<tv::Label>(tv::Rect(1, 2 + i, input_x, 3 + i), field.label, input));
    }
    dialog.Insert(
        std::make_unique<tv::Button>(tv::Rect(kWidth / 2 - 14, rows + 3, kWidth / 2 - 2, rows + 5),
                                     "O~K~", tv::cmOK, tv::bfDefault));
    dialog.Insert(
        std::make_unique<tv::Button>(tv::Rect(kWidth / 2 + 2, rows + 3, kWidth / 2 + 14, rows + 5),
                                     "Cancel", tv::cmCancel, tv::bfNormal));
    // The end of input is tested too, as a fault would otherwise open the form again with no one
    // to answer it.
    if (program.ExecuteDialog(dialog, &data) == tv::cmCancel || program.InputEnded()) {
      return StepEnd::kBack;
    }
    std::vector<std::string> values;
    for (const tv::DataField& field : data) {
      const std::string* text = std::get_if<std::string>(&field);
      // An entry that holds no text still yields a value, which keeps the indexes in step with
      // fields.
      values.push_back(text != nullptr ? *text : std::string());
    }
    const std::string fault = check ? check(values) : std::string();
    if (!fault.empty()) {
      ShowFault(program, fault);
      continue;
    }
    for (int i = 0; i < rows; ++i) fields[i].value = values[i];
    return StepEnd::kNext;
  }
}

}  // namespace setup
