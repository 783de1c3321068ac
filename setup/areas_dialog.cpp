/*
 * Edits the point's echomail areas on a working copy of the configuration. Each turn of the loop
 * in RunAreasDialog builds a new dialog, runs it, and hands the command that closed it to a helper
 * that changes the copy; OK stores the copy in the point, while Cancel or the end of input drops
 * it. The area table counts from 1 and its used slots 1..AreaCount have no gaps, while list rows
 * count from 0, so row 4 is slot 5. Adding appends a slot and removing closes the gap, which keeps
 * that relation true.
 */
#include "setup/areas_dialog.h"

#include <cstdio>
#include <memory>
#include <variant>

#include "platform/base/text.h"
#include "platform/os/whole_file.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/list_box.h"
#include "platform/tv/message_box.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "setup/areas_file.h"
#include "setup/point_check.h"

namespace setup {
namespace {

// AreaListDialog tests the range cmAddArea..cmBadBoard, so these numbers must stay in one run. A
// new area command belongs between the two, or that test must change with it.
constexpr uint16_t cmAddArea = 1100;
constexpr uint16_t cmChangeArea = 1101;
constexpr uint16_t cmRemoveArea = 1102;
constexpr uint16_t cmReadAreas = 1103;
constexpr uint16_t cmBadBoard = 1104;

// A dialog that also ends on the area commands, so that the step can run
// the area form and come back to a fresh list.
class AreaListDialog : public tv::Dialog {
 public:
  using tv::Dialog::Dialog;
  void HandleEvent(tv::Event& event) override {
    // EndModal makes the command the result of ExecuteDialog, which the switch in RunAreasDialog
    // acts on. Other commands, OK and Cancel among them, go on to the base class.
    if (event.what == tv::evCommand && event.command >= cmAddArea && event.command <= cmBadBoard &&
        GetState(tv::sfModal)) {
      EndModal(event.command);
      ClearEvent(event);
      return;
    }
    tv::Dialog::HandleEvent(event);
  }
};

// Returns an empty string for a good number, else the end of a message that the caller begins: for
// "201" in 1..200 the board field reads: Board "201" is not a number 1..200. `out` is written even
// when the text is refused.
std::string Number(const std::string& text, long long low, long long high, long long& out) {
  bool ok = false;
  out = base::ParseDecimal(text, &ok);
  if (!ok || out < low || out > high) {
    return "\"" + text + "\" is not a number " + std::to_string(low) + ".." + std::to_string(high);
  }
  return std::string();
}

// The form of one area; `slot` 0 adds one. Returns whether it was stored.
bool EditArea(tv::Program& program, config::Configuration& control, int slot) {
  config::AreaRecord area;
  area.AkaIndex = 1;
  // Origin 1 is proposed when the first origin line has text; otherwise 0, which the check below
  // accepts too.
  area.OriginIndex = control.OriginLines[1].empty() ? 0 : 1;
  if (slot == 0) {
    // Proposes the lowest free board. The search stops at kMaxAreas without testing that board,
    // but the check below still refuses it if another area has it.
    int board = 1;
    while (board < config::kMaxAreas && !BoardIsFree(control, board, 0)) ++board;
    area.Board = static_cast<uint8_t>(board);
  } else {
    area = control.AreaTable[slot];
  }
  const std::string name = area.Name.str();
  // Name holds the tag and the description in one string, split at the first blank: "INTL.CAFE
  // Coffee talk" gives "INTL.CAFE" and "Coffee talk". Without a blank, substr(0, npos) takes the
  // whole name as the tag.
  const std::size_t blank = name.find(' ');
  std::vector<FormField> fields = {
      {"Tag", 70, name.substr(0, blank)},
      {"Description", 69, blank == std::string::npos ? "" : name.substr(blank + 1)},
      {"Board (1..200)", 3, std::to_string(area.Board)},
      {"Address number", 2, std::to_string(area.AkaIndex)},
      {"Origin number", 1, std::to_string(area.OriginIndex)},
  };
  // At least 1, so that address number 1, the default above, passes even when the point has no AKA
  // yet.
  const int akas = std::max(1, AkaCount(control));
  // `v` holds the values in the order of `fields`, so the two must be changed together. An empty
  // string accepts the form.
  auto check = [&](const std::vector<std::string>& v) -> std::string {
    if (v[0].empty() || v[0].find(' ') != std::string::npos) return "The tag is one word";
    // The 1 counts the blank that joins the two: a tag of 10 with a description of 59 makes 70 and
    // fits, one of 60 makes 71 and is refused.
    if (v[0].size() + (v[1].empty() ? 0 : v[1].size() + 1) > 70) {
      return "Tag and description are longer than 70 characters";
    }
    for (int other = 1; other <= control.AreaCount; ++other) {
      // An area may keep its own tag. When adding, slot is 0 and equals no table slot, so the new
      // tag is compared with every area.
      if (other != slot &&
          base::UpperAscii(AreaTag(control.AreaTable[other])) == base::UpperAscii(v[0])) {
        return "The area " + v[0] + " is there already";
      }
    }
    long long board = 0, aka = 0, origin = 0;
    if (std::string fault = Number(v[2], 1, config::kMaxAreas, board); !fault.empty()) {
      return "Board " + fault;
    }
    for (int other = 1; other <= control.AreaCount; ++other) {
      if (other != slot && control.AreaTable[other].Board == board) {
        return "Board " + std::to_string(board) + " is used by " +
               AreaTag(control.AreaTable[other]);
      }
    }
    if (std::string fault = Number(v[3], 1, akas, aka); !fault.empty()) return "Address " + fault;
    if (std::string fault = Number(v[4], 0, config::kMaxOrigins, origin); !fault.empty()) {
      return "Origin " + fault;
    }
    return std::string();
  };
  if (RunForm(program, slot == 0 ? "Add area" : "Change area", fields, check) != StepEnd::kNext) {
    return false;
  }
  // `ok` is not looked at again, as the check has parsed the same texts. Its upper limit of 200
  // for a board is also what lets the value fit uint8_t.
  bool ok = false;
  // The blank is added only before a description, so a lone tag is stored without one at its end.
  area.Name = fields[1].value.empty() ? fields[0].value : fields[0].value + " " + fields[1].value;
  area.Board = static_cast<uint8_t>(base::ParseDecimal(fields[2].value, &ok));
  area.AkaIndex = static_cast<uint8_t>(base::ParseDecimal(fields[3].value, &ok));
  area.OriginIndex = static_cast<uint8_t>(base::ParseDecimal(fields[4].value, &ok));
  // A new area takes the slot after the last, so the count must grow before the store. The caller
  // makes sure beforehand that the table is not full.
  if (slot == 0) slot = ++control.AreaCount;
  control.AreaTable[slot] = area;
  return true;
}

// Moves the later areas down one slot and blanks the last. With 5 areas and slot 3 removed, 4 goes
// to 3, 5 goes to 4, slot 5 is cleared and the count becomes 4. `slot` must be in 1..AreaCount.
void RemoveArea(config::Configuration& control, int slot) {
  for (int k = slot; k < control.AreaCount; ++k) control.AreaTable[k] = control.AreaTable[k + 1];
  control.AreaTable[control.AreaCount] = config::AreaRecord{};
  --control.AreaCount;
}

void ReadAreas(tv::Program& program, config::Configuration& control) {
  std::vector<FormField> fields = {{"File", 200, ""}};
  std::string text;
  // The file is read within the check, so a failed read is answered like any wrong field, with the
  // message of the read. The text is kept outside the lambda for use once the form has closed.
  auto check = [&text](const std::vector<std::string>& v) -> std::string {
    base::Result<std::string> read = os::ReadWholeFile(v[0]);
    if (!read.ok()) return read.status().message();
    text = *read;
    return std::string();
  };
  if (RunForm(program, "Read area tags", fields, check) != StepEnd::kNext) return;
  const int added = AddListedAreas(control, ReadAreaListings(text));
  std::string text_of_box(1, '\x03');
  text_of_box += std::to_string(added) + " areas added";
  (void)tv::MessageBox(program, text_of_box, tv::mfInformation | tv::mfOKButton);
}

// The board zoltmail files echomail of unknown areas on: 0 or an area's.
void ChooseBadBoard(tv::Program& program, const config::Configuration& control,
                    uint16_t& bad_board) {
  std::vector<FormField> fields = {{"Board (0: none)", 3, std::to_string(bad_board)}};
  auto check = [&control](const std::vector<std::string>& v) -> std::string {
    long long board = 0;
    if (std::string fault = Number(v[0], 0, config::kMaxAreas, board); !fault.empty()) {
      return "Board " + fault;
    }
    // The reverse of the test for an area's own board: here a free board is refused, since the
    // mail needs an area to show it. 0 means no board and skips the test.
    if (board != 0 && BoardIsFree(control, static_cast<int>(board), 0)) {
      return "No area is on board " + std::to_string(board);
    }
    return std::string();
  };
  if (RunForm(program, "Mail of unknown areas", fields, check) != StepEnd::kNext) return;
  bool ok = false;
  bad_board = static_cast<uint16_t>(base::ParseDecimal(fields[0].value, &ok));
}

std::string BadBoardText(uint16_t bad_board) {
  if (bad_board == 0) return "Mail of unknown areas: kept under inbound/bad/";
  return "Mail of unknown areas: on board " + std::to_string(bad_board);
}

}  // namespace

// Board 7, AKA 1 and origin 1 give "  7  1 1  " before the name, in line with the heading of the
// list. Three numbers of up to three digits take 13 characters and the final null, which fits the
// 16 bytes.
std::string AreaRow(const config::AreaRecord& area) {
  char fields[16];
  std::snprintf(fields, sizeof fields, "%3u %2u %u  ", unsigned{area.Board},
                unsigned{area.AkaIndex}, unsigned{area.OriginIndex});
  return fields + area.Name.str();
}

StepEnd RunAreasDialog(tv::Program& program, PointSetup& point, const std::string& title) {
  // The helpers work on these copies. `point` stays untouched until OK, so leaving in any other
  // way needs no undoing.
  config::Configuration control = point.control;
  uint16_t bad_board = point.mail.bad_board;
  uint16_t focused = 0;
  for (;;) {
    // Built anew on each turn, so that the rows and the bad board line show what the last command
    // changed.
    AreaListDialog dialog(tv::Rect(0, 0, 76, 21), title);
    dialog.SetOptions(dialog.options() | tv::ofCentered);
    dialog.Insert(std::make_unique<tv::StaticText>(tv::Rect(2, 1, 58, 2),
                                                   "Brd AKA Org  Tag and description"));
    auto* bar = dialog.Insert(std::make_unique<tv::ScrollBar>(tv::Rect(57, 2, 58, 19)));
    auto* list = dialog.Insert(std::make_unique<tv::ListBox>(tv::Rect(2, 2, 57, 19), bar));
    std::vector<std::string> rows;
    for (int slot = 1; slot <= control.AreaCount; ++slot)
      rows.push_back(AreaRow(control.AreaTable[slot]));
    list->NewList(rows);
    dialog.Insert(
        std::make_unique<tv::StaticText>(tv::Rect(2, 19, 57, 20), BadBoardText(bad_board)));
    dialog.Insert(
        std::make_unique<tv::Button>(tv::Rect(60, 2, 74, 4), "~A~dd", cmAddArea, tv::bfNormal));
    dialog.Insert(std::make_unique<tv::Button>(tv::Rect(60, 4, 74, 6), "~C~hange", cmChangeArea,
                                               tv::bfNormal));
    dialog.Insert(std::make_unique<tv::Button>(tv::Rect(60, 6, 74, 8), "~R~emove", cmRemoveArea,
                                               tv::bfNormal));
    dialog.Insert(std::make_unique<tv::Button>(tv::Rect(60, 8, 74, 10), "Read ~f~ile", cmReadAreas,
                                               tv::bfNormal));
    dialog.Insert(std::make_unique<tv::Button>(tv::Rect(60, 10, 74, 12), "~B~ad board", cmBadBoard,
                                               tv::bfNormal));
    dialog.Insert(
        std::make_unique<tv::Button>(tv::Rect(60, 14, 74, 16), "O~K~", tv::cmOK, tv::bfDefault));
    dialog.Insert(std::make_unique<tv::Button>(tv::Rect(60, 16, 74, 18), "Cancel", tv::cmCancel,
                                               tv::bfNormal));
    list->Select();
    // Carries the focused row into the dialog and back out, so that the next list opens on the row
    // the user left.
    tv::DataRecord data{focused};
    const uint16_t command = program.ExecuteDialog(dialog, &data);
    // Tested before the command: with no more input the loop could otherwise go on building
    // dialogs that nobody can answer.
    if (program.InputEnded()) return StepEnd::kBack;
    if (const uint16_t* index = std::get_if<uint16_t>(&data[0])) focused = *index;
    // On an empty list this is slot 1 with an AreaCount of 0, which is why Change and Remove
    // compare it with the count first.
    const int slot = focused + 1;
    switch (command) {
      case tv::cmCancel:
        return StepEnd::kBack;
      case tv::cmOK:
        point.control = control;
        point.mail.bad_board = bad_board;
        return StepEnd::kNext;
      case cmAddArea:
        if (control.AreaCount == config::kMaxAreas) {
          ShowFault(program, "200 areas are configured: remove one first");
        } else if (EditArea(program, control, 0)) {
          // Puts the focus on the new area, which is the last row: with 6 areas that is row 5.
          focused = static_cast<uint16_t>(control.AreaCount - 1);
        }
        break;
      case cmChangeArea:
        if (slot <= control.AreaCount) (void)EditArea(program, control, slot);
        break;
      case cmRemoveArea:
        if (slot <= control.AreaCount) {
          RemoveArea(control, slot);
          // The count is already lowered here. When the last of 3 areas goes, focused is 2 and the
          // count is 2, so the focus steps back to row 1. Row 0 stays, even if the list is now
          // empty.
          if (focused > 0 && focused >= control.AreaCount) --focused;
        }
        break;
      case cmReadAreas:
        ReadAreas(program, control);
        break;
      case cmBadBoard:
        ChooseBadBoard(program, control, bad_board);
        break;
      default:
        break;
    }
  }
}

}  // namespace setup
