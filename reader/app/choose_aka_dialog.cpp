/*
 * Shows the addresses in a modal dialog beside radio buttons; one data record carries the values
 * in and the choice back, and a cancel leaves the state untouched.
 */
#include "reader/app/choose_aka_dialog.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/program.h"
#include "reader/config/chosen_aka.h"

namespace reader {

void RunChooseAkaDialog(tv::Program& program, ReaderState& state) {
  tv::Dialog dialog(tv::Rect(10, 2, 46, 18), "Choose AKA");
  dialog.SetOptions(dialog.options() | tv::ofCentered);

  // The insertion order is the data record's: the radio buttons' index,
  // then the ten addresses (the button has no data).
  dialog.Insert(std::make_unique<tv::RadioButtons>(tv::Rect(29, 2, 34, 12),
                                                   std::vector<std::string>(kMaxAkas)));
  dialog.Insert(std::make_unique<tv::Button>(tv::Rect(9, 13, 29, 15), "~O~k", tv::cmOK,
                                             tv::bfNormal));
  // Field i takes row 2 + i, level with radio button i, so both rectangles must start on the same
  // row.
  for (int i = 0; i < kMaxAkas; ++i) {
    auto* input = dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(2, 2 + i, 28, 3 + i),
                                                                static_cast<int>(Name35::kCapacity)));
    input->SetDisplayOnly(true);
  }

  tv::DataRecord data;
  // CurrentAka counts from 1, the buttons from 0: 3 selects button 2, while an out-of-range 0
  // becomes address 1, button 0.
  const int current = state.CurrentAka >= 1 && state.CurrentAka <= kMaxAkas ? state.CurrentAka : 1;
  data.emplace_back(static_cast<uint16_t>(current - 1));
  for (const Name35& aka : state.Config.Akas) data.emplace_back(aka.str());

  if (program.ExecuteDialog(dialog, &data) == tv::cmCancel) return;
  // Entry 0 belongs to the radio buttons; if it holds no uint16_t, index 0 is used.
  const uint16_t* selected = std::get_if<uint16_t>(&data[0]);
  state.CurrentAka = config::ChosenAka(state.Config.Akas, selected != nullptr ? *selected : 0);
}

}  // namespace reader
