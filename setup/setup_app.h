#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "platform/tv/program.h"
#include "platform/tv/terminal/terminal.h"
#include "setup/form_dialog.h"
#include "setup/point_setup.h"

namespace setup {

enum class SetupEnd {
  kWritten,    // the files were written (or nothing had to change)
  kCancelled,  // the user left; nothing was written
  kFailed,     // writing failed; the box said why
};

// zoltinst on the screen: one dialog per step (who, the boss, folders and
// editor, origin lines, areas, options, message lines, ignore lists), Enter
// going on and Esc going back, then the changes to each file and the
// choice to write them. Runs on the point in `folder` (absolute); an
// existing ZOLT.CTL is read with the reader's loader first.
class SetupApp : public tv::Program {
 public:
  SetupApp(tv::Terminal& terminal, os::Clock& clock, std::string folder, std::string editor);

  SetupEnd RunSetup();

  // What was done, for standard output after the screen is given back.
  const std::vector<std::string>& summary() const { return summary_; }
  const PointSetup& point() const { return point_; }

 protected:
  std::unique_ptr<tv::StatusLine> InitStatusLine(tv::Rect bounds) override;
  std::unique_ptr<tv::MenuBar> InitMenuBar(tv::Rect bounds) override;

 private:
  StepEnd RunStep(int step);
  StepEnd WhoStep();
  StepEnd BossStep();
  StepEnd FoldersStep();
  StepEnd OriginsStep();
  StepEnd MessageLinesStep();
  StepEnd IgnoreStep(bool senders);
  // The changes shown, then written when the user says so.
  StepEnd WriteStep();
  bool LeaveConfirmed();
  // "Step N of M: NAME", the title of the current step's dialog.
  std::string Title(const char* name) const;

  std::string folder_;
  std::string editor_;
  PointSetup point_;
  std::vector<std::string> summary_;
  SetupEnd end_ = SetupEnd::kCancelled;
  int step_ = 0;
};

}  // namespace setup
