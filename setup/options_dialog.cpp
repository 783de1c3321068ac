/*
 * Shows a modal dialog with three check boxes and copies the answer into the point's
 * configuration. The three flags travel as one bit mask, packed before the dialog runs and
 * unpacked after it. Cancel returns kBack before the unpacking, so the settings stay as they were.
 */
#include "setup/options_dialog.h"

#include <memory>
#include <variant>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"

namespace setup {

StepEnd RunOptionsDialog(tv::Program& program, PointSetup& point, const std::string& title) {
  config::AppConfig& c = point.control.Config;
  tv::Dialog dialog(tv::Rect(0, 0, 50, 10), title);
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.Insert(std::make_unique<tv::CheckBoxes>(
      tv::Rect(3, 2, 47, 5),
      std::vector<std::string>{"Quote with ~i~nitials", "Quote ~c~ontrol lines",
                               "Show area ~s~tatistics"}));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(11, 6, 23, 8), "O~K~", tv::cmOK, tv::bfDefault));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(27, 6, 39, 8), "Cancel", tv::cmCancel, tv::bfNormal));
  // Each bit belongs to the check box at the same place in the list above, so the two orders must
  // change together. Initials and statistics on with control lines off gives 1 + 4 = 5.
  const uint16_t value =
      (c.QuoteInitials ? 1 : 0) | (c.QuoteControlLines ? 2 : 0) | (c.AreaStatistics ? 4 : 0);
  tv::DataRecord data{value};
  if (program.ExecuteDialog(dialog, &data) == tv::cmCancel) return StepEnd::kBack;
  if (const uint16_t* chosen = std::get_if<uint16_t>(&data[0])) {
    c.QuoteInitials = (*chosen & 1) != 0;
    c.QuoteControlLines = (*chosen & 2) != 0;
    c.AreaStatistics = (*chosen & 4) != 0;
  }
  return StepEnd::kNext;
}

}  // namespace setup
