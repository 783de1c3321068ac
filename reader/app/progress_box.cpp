/*
 * Shows a centred box with a bar that fills while a long pass runs. ProgressBoxes opens the
 * window, passes positions on to it and flushes the screen when a step was drawn; ProgressWindow
 * decides whether a position is worth drawing. Its inner view reads text, bar and position back
 * from the window at each draw and fills a copy, so the window's own bar stays empty.
 */
#include "reader/app/progress_box.h"

#include <memory>

#include "platform/tv/desktop.h"

namespace reader {

class ProgressWindow::BarView : public tv::View {
 public:
  BarView(const tv::Rect& bounds, const ProgressWindow& window) : View(bounds), window_(window) {}

  void Draw() override {
    const uint8_t color = GetColor(1);
    for (int y = 0; y < size_.y; ++y) WriteChar(0, y, ' ', color, size_.x);
    const int width = window_.size().x;
    // The - 1 turns a window column into a column of this view, which starts inside the frame.
    const int text_x = (width - static_cast<int>(window_.text().size())) / 2 - 1;
    WriteStr(text_x, 1, window_.text(), color);
    std::string bar = window_.bar();
    if (window_.maximum() != 0) {
      uint32_t n = static_cast<uint32_t>(bar.size()) * window_.position() / window_.maximum();
      // i <= n fills one cell already at position 0; the size test stops the loop when position
      // equals maximum and n is the bar's length.
      for (uint32_t i = 0; i <= n && i < bar.size(); ++i) bar[i] = '\xDB';
    }
    WriteStr(2, 3, bar, color);
  }

 private:
  const ProgressWindow& window_;
};

ProgressWindow::ProgressWindow(std::string_view text, uint16_t maximum)
    : Window(tv::Rect(1, 5, static_cast<int>(text.size()) + 14, 11), "Please wait",
             tv::wnNoNumber),
      text_(text),
      maximum_(maximum) {
  SetOptions((options() & ~tv::ofSelectable) | tv::ofCentered);
  SetFlags(0);
  tv::Rect interior = GetExtent();
  interior.Grow(-1, -1);
  bar_view_ = Insert(std::make_unique<BarView>(interior, *this));
  SetState(tv::sfSelected, true);
  const int length = size().x - 6;
  bar_.assign(static_cast<std::size_t>(length > 0 ? length : 0), '\xB0');
  step_ = bar_.empty() ? 0 : static_cast<uint16_t>(maximum_ / bar_.size());
}

bool ProgressWindow::Step(uint16_t position) {
  // With a maximum of 108 over 27 cells the step is 4: from 0, position 2 is skipped and position
  // 8 is drawn.
  if (step_ != 0 && position / step_ == position_ / step_) return false;
  SetState(tv::sfSelected, true);
  position_ = position;
  DrawView();
  bar_view_->DrawView();
  return true;
}

ProgressBoxes::~ProgressBoxes() { CloseProgress(); }

void ProgressBoxes::ShowProgress(std::string_view text, uint16_t maximum) {
  // A second call while a window is open is ignored, so the first text and maximum stay.
  if (window_ != nullptr || maximum == 0 || program_.desktop() == nullptr) return;
  window_ = program_.desktop()->Insert(std::make_unique<ProgressWindow>(text, maximum));
  program_.Flush();
}

void ProgressBoxes::StepProgress(uint16_t position) {
  if (window_ == nullptr) return;
  if (window_->Step(position)) program_.Flush();
}

void ProgressBoxes::CloseProgress() {
  if (window_ == nullptr) return;
  std::unique_ptr<tv::View> owned = program_.desktop()->Remove(window_);
  window_ = nullptr;
}

}  // namespace reader
