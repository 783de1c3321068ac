#include "reader/app/about_dialog.h"

#include <memory>
#include <vector>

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

int AboutDialog::WaitForNextSecond() {
  tv::Program* prog = program();
  if (prog == nullptr) return 0;
  const int start = prog->clock().Now().second;
  std::vector<tv::Event> held;
  while (prog->clock().Now().second == start && !prog->InputEnded()) {
    tv::Event e;
    prog->GetEvent(e);
    if (e.what != tv::evNothing) held.push_back(e);
  }
  // What came in meanwhile is handled afterwards, in the order it came.
  for (const tv::Event& e : held) prog->PutEvent(e);
  return prog->clock().Now().second;
}

void AboutDialog::HandleEvent(tv::Event& event) {
  if (event.what == tv::evKeyDown && event.key_code == hot_key_) {
    // The credits start with the next full second. Nothing is drawn while
    // waiting, so the box keeps showing what it showed until then.
    last_second_ = WaitForNextSecond();
    running_ = true;
    offset_ = 0;
    DrawView();
    ClearEvent(event);
    return;
  }
  if (event.what == tv::evNothing && running_ && program() != nullptr) {
    const int second = program()->clock().Now().second;
    if (second != last_second_) {
      last_second_ = second;
      offset_ = static_cast<uint8_t>((offset_ + 1) % CreditsCount());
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
