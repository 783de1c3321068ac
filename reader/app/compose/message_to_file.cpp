/*
 * Asks for a file, settles what to do with an existing one, and has WriteMessageToFile write the
 * shown message from the reader's state. The enabled commands are narrowed meanwhile and put back
 * on each way out after that.
 */
#include "reader/app/compose/message_to_file.h"

#include <sys/stat.h>

#include <string>

#include "platform/os/locale.h"
#include "platform/tv/file_dialog.h"
#include "reader/app/reader_app.h"
#include "reader/compose/message_file.h"

namespace reader {
namespace {

// The 0x03 centres the line. It stands in a literal of its own because the F of "File" is a hex
// digit and would be read into the escape.
constexpr const char* kOverwriteQuestion =
    "\x03"
    "File already exist. Overwrite?";

constexpr const char* kPartWritten =
    "\x03Only the 1000 lines shown of\r\x03this message are written.";

// True only for a regular file; a folder raises no question and goes on to the write.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void MessageToFile(ReaderApp& app) {
  tv::FileDialog dialog("*.*", "Select file", "", tv::fdOKButton, app.directory());
  const uint16_t chosen = app.ExecuteDialog(dialog, nullptr);
  if (chosen != tv::cmOK && chosen != tv::cmFileOpen) return;
  const std::string path = dialog.file_name();

  // Only the question's buttons are enabled while it is asked.
  const tv::CommandSet saved = app.GetCommands();
  app.SetCommands(tv::CommandSet{tv::cmCancel, tv::cmYes, tv::cmNo});
  compose::OutputMode mode = compose::OutputMode::kCreate;
  if (FileExists(path)) {
    const uint16_t answer =
        app.reporter().Show(BoxKind::kConfirmation, kOverwriteQuestion, BoxButtons::kYesNoCancel);
    if (answer != tv::cmYes && answer != tv::cmNo) {
      app.SetCommands(saved);
      return;
    }
    if (answer == tv::cmNo) mode = compose::OutputMode::kAppend;
  }
  const base::Status written =
      compose::WriteMessageToFile(path, mode, app.state(), os::LocaleIsUtf8(), app.progress());
  // Put back before the boxes below, so that they run with the reader's usual commands.
  app.SetCommands(saved);
  if (!written.ok()) {
    app.reporter().Error(written.message());
  } else if (compose::OnlyPartShown(app.state(), app.state().ViewMode)) {
    app.reporter().Warning(kPartWritten);
  }
}

}  // namespace reader
