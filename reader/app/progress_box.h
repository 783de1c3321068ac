#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/program.h"
#include "platform/tv/window.h"
#include "reader/common/reporter.h"

namespace reader {

// The text of the box shown while changed states are written back.
inline constexpr const char* kUpdatingMessagebase = "Updating messagebase";

// The "Please wait" window of long passes: a text and a bar of width - 6
// cells that fills as the pass advances.
class ProgressWindow : public tv::Window {
 public:
  ProgressWindow(std::string_view text, uint16_t maximum);

  // Redraws for `position` unless the bar would show the same number of
  // full cells (when the step is not 0).
  bool Step(uint16_t position);

  const std::string& text() const { return text_; }
  const std::string& bar() const { return bar_; }
  uint16_t position() const { return position_; }
  uint16_t step() const { return step_; }
  uint16_t maximum() const { return maximum_; }

 private:
  class BarView;

  std::string bar_;
  std::string text_;
  uint16_t position_ = 0;
  uint16_t step_ = 0;
  uint16_t maximum_ = 0;
  BarView* bar_view_ = nullptr;
};

// ShowProgress, StepProgress and CloseProgress on the program's desktop; at
// most one window is open at a time.
class ProgressBoxes final : public Progress {
 public:
  explicit ProgressBoxes(tv::Program& program) : program_(program) {}
  ~ProgressBoxes() override;

  void ShowProgress(std::string_view text, uint16_t maximum) override;
  void StepProgress(uint16_t position) override;
  void CloseProgress() override;

  ProgressWindow* window() const { return window_; }

 private:
  tv::Program& program_;
  ProgressWindow* window_ = nullptr;
};

}  // namespace reader
