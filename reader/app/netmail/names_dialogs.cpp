/*
 * Runs two modal dialogs that settle the recipient of a netmail: one picks from the nodelist
 * matches, the other takes a typed address for a name without a match. Both build the dialog on
 * the stack, insert the controls, focus the one that takes input and hand the dialog to the
 * program. The dialog owns its controls, so the raw pointers kept from Insert stay good for
 * reading the answer until the function returns.
 */
#include "reader/app/netmail/names_dialogs.h"

#include <memory>
#include <variant>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "reader/app/netmail/netmail_dialogs.h"
#include "reader/common/commands.h"

namespace reader {

std::optional<nodelist::NameAndAddress> RunNamesDialog(
    tv::Program& program, const std::vector<nodelist::NameEntry>& matches) {
  // The list is wide enough for the longest item, so that the whole address
  // shows even beside a 35-character name.
  constexpr int kListRight = 2 + 1 + static_cast<int>(nodelist::kLongestNameItem);
  // A longest item of 60 gives kListRight 63 and a dialog 66 wide: the list has columns 2 to 62,
  // the scroll bar 63, and the frame is at 65.
  tv::Dialog dialog(tv::Rect(0, 2, kListRight + 3, 18), "Names");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);
  auto* bar =
      dialog.Insert(std::make_unique<tv::ScrollBar>(tv::Rect(kListRight, 2, kListRight + 1, 12)));
  auto* list = dialog.Insert(std::make_unique<tv::ListBox>(tv::Rect(2, 2, kListRight, 12), bar));
  std::vector<std::string> items;
  items.reserve(matches.size());
  for (const nodelist::NameEntry& entry : matches) items.push_back(nodelist::NameItemText(entry));
  list->NewList(std::move(items));
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 1, 14, 2), "Names found:", list));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(13, 13, 29, 15), "O~K~", tv::cmOK, tv::bfDefault));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(36, 13, 52, 15), "Cancel", tv::cmCancel, tv::bfNormal));
  // With the list focused, Down moves the row at once while Enter still presses OK, the default
  // button.
  list->Select();

  // OK can also close a list without items, and then there is no focused item to index.
  if (program.ExecView(dialog) != tv::cmOK || list->list().empty()) return std::nullopt;
  return nodelist::SplitNameItem(list->list()[list->focused()]);
}

std::optional<std::string> RunNameNotFoundDialog(tv::Program& program, std::string_view name) {
  tv::Dialog dialog(tv::Rect(20, 6, 55, 16), "Name not found!");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);
  dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(2, 2, 7, 3), "Name:"));
  // The name gets the width up to the dialog's frame, so that a full
  // 35-character name is not cut after its first words.
  dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(11, 2, 33, 3), std::string(name)));
  auto* address =
      dialog.Insert(std::make_unique<tv::InputLine>(tv::Rect(11, 4, 33, 5), kNetmailAddressLength));
  dialog.Insert(std::make_unique<tv::Label>(tv::Rect(1, 4, 10, 5), "Address:", address));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(3, 7, 17, 9), "O~K~", tv::cmOK, tv::bfDefault));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(18, 7, 32, 9), "Cancel", tv::cmCancel, tv::bfNormal));
  address->Select();

  if (program.ExecView(dialog) != tv::cmOK) return std::nullopt;
  // OK on an empty line gives an optional that holds "", which callers must tell apart from the
  // nullopt of a cancelled dialog.
  return address->text();
}

}  // namespace reader
