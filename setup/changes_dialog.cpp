/*
 * Turns the planned files into text rows and shows them in a dialog whose answer picks between
 * writing and going back, without touching a file itself.
 */
#include "setup/changes_dialog.h"

#include <memory>

#include "platform/base/text.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/list_box.h"
#include "platform/tv/scroll_bar.h"

namespace setup {

std::vector<std::string> ChangeRows(const std::vector<PlannedFile>& files) {
  std::vector<std::string> rows;
  for (const PlannedFile& file : files) {
    // old_text is empty for a file that was not there; it is tested first because the last branch
    // dereferences it.
    if (!file.old_text) {
      rows.push_back(file.name + ": new");
    } else if (!file.Changes()) {
      rows.push_back(file.name + ": unchanged");
    } else {
      rows.push_back(file.name + ": changes, the old one kept as " + file.name + ".bak");
      for (const std::string& change : LineChanges(*file.old_text, file.text)) {
        rows.push_back("  " + base::Printable(change));
      }
    }
  }
  return rows;
}

StepEnd RunChangesDialog(tv::Program& program, const std::vector<PlannedFile>& files,
                         const std::string& title) {
  tv::Dialog dialog(tv::Rect(0, 0, 76, 21), title);
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  // The bar goes in before the list, whose constructor takes the pointer; the dialog owns both.
  auto* bar = dialog.Insert(std::make_unique<tv::ScrollBar>(tv::Rect(73, 1, 74, 17)));
  auto* list = dialog.Insert(std::make_unique<tv::ListBox>(tv::Rect(2, 1, 73, 17), bar));
  list->NewList(ChangeRows(files));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(22, 17, 36, 19), "~W~rite", tv::cmOK, tv::bfDefault));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(40, 17, 54, 19), "Cancel", tv::cmCancel, tv::bfNormal));
  // An answer other than cmOK goes back, so closing the dialog some other way does not write.
  return program.ExecuteDialog(dialog, nullptr) == tv::cmOK ? StepEnd::kNext : StepEnd::kBack;
}

}  // namespace setup
