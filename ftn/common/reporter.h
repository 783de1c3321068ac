#pragma once

#include <cstdint>
#include <string_view>

namespace ftn {

// A text that begins with this byte is shown centred.
inline constexpr char kCentre = '\x03';

enum class BoxKind { kError, kWarning, kInformation, kConfirmation };

// Button sets of a message box.
enum class BoxButtons { kNone, kOk, kYesNo, kYesNoCancel, kOkCancel };

// How the data layers reach the user. The app implements it with message
// boxes; tests pass a recorder. Show returns the command that closed the box
// (cmOK, cmYes, cmNo, cmCancel).
class Reporter {
 public:
  virtual ~Reporter() = default;
  virtual uint16_t Show(BoxKind kind, std::string_view text, BoxButtons buttons) = 0;

  void Error(std::string_view text) { (void)Show(BoxKind::kError, text, BoxButtons::kOk); }
  void Warning(std::string_view text) { (void)Show(BoxKind::kWarning, text, BoxButtons::kOk); }
  void Information(std::string_view text) {
    (void)Show(BoxKind::kInformation, text, BoxButtons::kOk);
  }
};

// The "Please wait" box of long passes.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void ShowProgress(std::string_view text, uint16_t maximum) = 0;
  virtual void StepProgress(uint16_t position) = 0;
  virtual void CloseProgress() = 0;
};

// A Progress that shows nothing, for passes run where no screen is.
class NoProgress final : public Progress {
 public:
  void ShowProgress(std::string_view, uint16_t) override {}
  void StepProgress(uint16_t) override {}
  void CloseProgress() override {}
};

}  // namespace ftn
