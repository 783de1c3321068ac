/*
 * Builds the message dialogs and runs them modally. The overload with bounds lays out text and
 * buttons; the one without picks a size that fits the text, calls it and centres the result. The
 * two functions taking a program build a box, execute it and return its closing command; they own
 * the dialog, which is destroyed when they return.
 */
#include "platform/tv/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

namespace tv {
namespace {

// The two low bits can be 0..3, and 0, the warning kind, takes the default branch. Button flags
// are masked off.
const char* TitleOf(uint16_t options) {
  switch (options & 0x03) {
    case mfError:
      return "Error";
    case mfInformation:
      return "Information";
    case mfConfirmation:
      return "Confirm";
    default:
      return "Warning";
  }
}

}  // namespace

// The text gets what the margins leave: a 40 x 9 box gives it 34 columns and 4 rows. Smaller
// bounds shrink that area; nothing here enforces a minimum.
std::unique_ptr<Dialog> MakeMessageBox(const Rect& bounds, std::string_view text,
                                       uint16_t options) {
  auto dialog = std::make_unique<Dialog>(bounds, TitleOf(options));
  const Point size = dialog->size();
  dialog->Insert(
      std::make_unique<StaticText>(Rect(3, 2, size.x - 3, size.y - 3), std::string(text)));

  struct Choice {
    uint16_t flag;
    const char* title;
    uint16_t command;
  };
  // The order of this table is the order of the buttons from left to right, and so decides which
  // one becomes the default.
  constexpr Choice kChoices[] = {{mfYesButton, "~Y~es", cmYes},
                                 {mfNoButton, "~N~o", cmNo},
                                 {mfOKButton, "O~K~", cmOK},
                                 {mfCancelButton, "Cancel", cmCancel}};
  constexpr int kWidth = 10;
  constexpr int kGap = 2;
  std::vector<const Choice*> chosen;
  for (const Choice& c : kChoices) {
    if (options & c.flag) chosen.push_back(&c);
  }
  // Two buttons take 2 * 12 - 2 = 22 columns, so in a box 40 wide they start at 9 and 21. With
  // none chosen the value is negative, but nothing is placed by it.
  const int total = static_cast<int>(chosen.size()) * (kWidth + kGap) - kGap;
  int x = (size.x - total) / 2;
  // The buttons are two rows high and begin on the row where the text area ends, with the border
  // below them.
  const int y = size.y - 3;
  std::vector<Button*> buttons;
  for (size_t i = 0; i < chosen.size(); ++i) {
    buttons.push_back(dialog->Insert(std::make_unique<Button>(Rect(x, y, x + kWidth, y + 2),
                                                              chosen[i]->title, chosen[i]->command,
                                                              i == 0 ? bfDefault : bfNormal)));
    x += kWidth + kGap;
  }
  if (!buttons.empty()) buttons.front()->Select();
  return dialog;
}

std::unique_ptr<Dialog> MakeMessageBox(std::string_view text, uint16_t options) {
  // The standard box shows four lines of 34 columns; a longer text makes it
  // taller, so that no line of a question is hidden behind its buttons.
  constexpr int kWidth = 40;
  constexpr int kHeight = 9;
  constexpr int kTextLines = 4;
  // The wrapping width must equal the text width of the other overload, which is the box less 3
  // columns on each side. Five lines give a height of 10; four or fewer keep 9.
  const int lines = static_cast<int>(StaticText::Layout(text, kWidth - 6).size());
  auto d =
      MakeMessageBox(Rect(0, 0, kWidth, kHeight + std::max(0, lines - kTextLines)), text, options);
  d->SetOptions(d->options() | ofCentered);
  return d;
}

uint16_t MessageBox(Program& program, std::string_view text, uint16_t options) {
  auto d = MakeMessageBox(text, options);
  return program.ExecView(*d);
}

uint16_t MessageBoxRect(Program& program, const Rect& bounds, std::string_view text,
                        uint16_t options) {
  auto d = MakeMessageBox(bounds, text, options);
  return program.ExecView(*d);
}

}  // namespace tv
