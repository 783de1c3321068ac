#include "reader/app/origin_dialog.h"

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
#include "reader/config/origin_lines.h"

namespace reader {
namespace {

// Where input line i (1..10) and its label stand: one row each from row 2;
// the label "10" needs one column more to the left.
tv::Rect InputBounds(int i) { return tv::Rect(5, i + 1, 53, i + 2); }
tv::Rect LabelBounds(int i) { return tv::Rect(i == 10 ? 1 : 2, i + 1, 4, i + 2); }

}  // namespace

void RunOriginDialog(tv::Program& program, ReaderState& state) {
  tv::Dialog dialog(tv::Rect(10, 5, 70, 21), "Origin");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);

  const int count = static_cast<int>(config::kOriginInputLines);
  for (int i = 1; i <= count; ++i) {
    auto* input = dialog.Insert(std::make_unique<tv::InputLine>(
        InputBounds(i), static_cast<int>(config::kOriginInputLength)));
    dialog.Insert(std::make_unique<tv::Label>(LabelBounds(i), std::to_string(i), input));
  }
  dialog.Insert(std::make_unique<tv::Button>(tv::Rect(10, 13, 20, 15), "OK", tv::cmOK,
                                             tv::bfDefault));
  dialog.Insert(std::make_unique<tv::Button>(tv::Rect(30, 13, 40, 15), "Cancel", tv::cmCancel,
                                             tv::bfNormal));
  // A choice among the lines that nothing reads; the second starts chosen.
  dialog.Insert(std::make_unique<tv::RadioButtons>(tv::Rect(53, 2, 58, 12),
                                                   std::vector<std::string>(count)));

  // The data record: the ten input lines, then the radio buttons.
  const config::OriginInputs texts = config::OriginDialogTexts(state.OriginLines);
  tv::DataRecord data;
  for (const std::string& text : texts) data.emplace_back(text);
  data.emplace_back(uint16_t{1});

  if (program.ExecuteDialog(dialog, &data) != tv::cmOK) return;
  config::OriginInputs inputs{};
  for (int i = 0; i < count; ++i) {
    if (const std::string* text = std::get_if<std::string>(&data[i])) inputs[i] = *text;
  }
  config::StoreOriginDialogTexts(inputs, state.OriginLines);
}

}  // namespace reader
