/*
 * Shows product information or scrolling credits over a dialog's interior. The hot key only arms
 * the start; idle events then compare the clock's second with the last one seen, and each change
 * starts the credits or moves them one line. A new dialog is built for each run, so it opens with
 * the information.
 */
#include "reader/app/about_dialog.h"

#include <memory>

#include "platform/tv/button.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/program.h"
#include "reader/app/about_texts.h"
#include "reader/common/commands.h"

namespace reader {

AboutDialog::AboutDialog() : tv::Dialog(tv::Rect(0, 0, 33, 19), "About") {
  SetOptions(options() | tv::ofCentered);
  SetHelpCtx(hcDialog);
  Insert(std::make_unique<tv::Button>(tv::Rect(2, 16, 30, 18), "O K", tv::cmCancel,
                                      tv::bfDefault));
}

std::string_view AboutDialog::CreditsText(int index) const { return CreditsLine(index); }
std::string_view AboutDialog::InfoText(int index) const { return InfoLine(index); }
int AboutDialog::CreditsCount() const { return kCreditsLineCount; }
int AboutDialog::InfoCount() const { return kInfoLineCount; }

void AboutDialog::Draw() {
  // Must come first: it composes the dialog's views, which would otherwise cover the text.
  tv::Dialog::Draw();
  const uint8_t color = GetColor(1);
  const int width = size().x - 2;
  for (int r = 0; r < InfoCount(); ++r) {
    const int index = (r + offset_) % CreditsCount();
    tv::DrawBuffer line(width);
    line.MoveChar(0, ' ', color, width);
    line.MoveStr(0, running_ ? CreditsText(index) : InfoText(index), color);
    WriteLine(1, r + 1, width, 1, line);
  }
}

int AboutDialog::CurrentSecond() const {
  tv::Program* prog = program();
  return prog != nullptr ? prog->clock().Now().second : 0;
}

void AboutDialog::HandleEvent(tv::Event& event) {
  if (event.what == tv::evKeyDown && event.key_code == hot_key_) {
    // Nothing is drawn until the next full second, so the box keeps showing
    // what it showed until then.
    starting_ = true;
    last_second_ = CurrentSecond();
    ClearEvent(event);
    return;
  }
  if (event.what == tv::evNothing && (running_ || starting_)) {
    const int second = CurrentSecond();
    // Testing for a difference, not an increase, also catches the step from 59 to 0.
    if (second != last_second_) {
      last_second_ = second;
      if (starting_) {
        starting_ = false;
        running_ = true;
        offset_ = 0;
      } else {
        // The offset is stored in 8 bits, so the credits may have at most 256 lines.
        offset_ = static_cast<uint8_t>((offset_ + 1) % CreditsCount());
      }
      DrawView();
    }
  }
  tv::Dialog::HandleEvent(event);
}

void RunAboutDialog(tv::Program& program) {
  AboutDialog dialog;
  (void)program.ExecView(dialog);
}

}  // namespace reader
