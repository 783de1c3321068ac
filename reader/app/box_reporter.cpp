/*
 * Turns a report's kind and button set into one options word and shows the text in the framework's
 * message box. Show returns the command that closed the box.
 */
#include "reader/app/box_reporter.h"

#include "platform/tv/message_box.h"
#include "platform/tv/program.h"

namespace reader {

uint16_t MessageBoxOptions(BoxKind kind, BoxButtons buttons) {
  // Covers a kind that matches no case.
  uint16_t options = tv::mfError;
  switch (kind) {
    case BoxKind::kError:
      options = tv::mfError;
      break;
    case BoxKind::kWarning:
      options = tv::mfWarning;
      break;
    case BoxKind::kInformation:
      options = tv::mfInformation;
      break;
    case BoxKind::kConfirmation:
      options = tv::mfConfirmation;
      break;
  }
  // The buttons are or-ed in, so the kind set above stays: kWarning with kYesNo gives mfWarning |
  // mfYesButton | mfNoButton.
  switch (buttons) {
    case BoxButtons::kNone:
      break;
    case BoxButtons::kOk:
      options |= tv::mfOKButton;
      break;
    case BoxButtons::kYesNo:
      options |= tv::mfYesButton | tv::mfNoButton;
      break;
    case BoxButtons::kYesNoCancel:
      options |= tv::mfYesNoCancel;
      break;
    case BoxButtons::kOkCancel:
      options |= tv::mfOKCancel;
      break;
  }
  return options;
}

uint16_t BoxReporter::Show(BoxKind kind, std::string_view text, BoxButtons buttons) {
  return tv::MessageBox(program_, text, MessageBoxOptions(kind, buttons));
}

}  // namespace reader
