#include "reader/app/end_notes.h"

#include <sys/stat.h>

#include <filesystem>

#include "ftn/config/configuration.h"
#include "platform/os/file_lookup.h"
#include "reader/app/reader_app.h"
#include "reader/compose/work_file.h"

namespace reader {
namespace {

// The path as the user can find it from anywhere.
std::string Absolute(const std::string& path) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
  return failed ? path : absolute.lexically_normal().string();
}

bool HoldsText(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

}  // namespace

std::vector<std::string> EndOfRunNotes(const ReaderApp& app) {
  std::vector<std::string> notes;
  // The box names the DOS installer; on this system the remedy is zoltinst.
  const std::string folder = Absolute(app.directory().empty() ? "." : app.directory());
  if (app.configuration_failure() == config::kConfigNotFound) {
    notes.push_back("ZOLT.CTL not found in " + folder +
                    ": 'zoltinst' sets up a point in this folder");
  } else if (app.configuration_failure() != 0) {
    notes.push_back("ZOLT.CTL in " + folder +
                    " was refused: 'zoltinst' shows the line and why, and sets the point up again");
  }
  if (app.fatal_file_error() != 0) {
    notes.emplace_back("ended on a file error");
    const std::string body = os::JoinPath(app.directory(), compose::kBodyFileName);
    if (app.text_in_body() && HoldsText(body)) {
      notes.push_back("the text being written stays in " + Absolute(body));
    } else if (app.kept_texts().empty()) {
      notes.emplace_back("the text being written could not be kept");
    }
  }
  // The stream error boxes name a file of the base, not its folder.
  if (app.base_errors_shown()) {
    const std::string base_folder = app.state().Config.MsgBaseDir.str();
    notes.push_back("the message base in " + Absolute(base_folder.empty() ? "." : base_folder) +
                    " had stream errors");
  }
  // The box says only "File not found".
  for (const ReaderApp::MissingProgram& missing : app.missing_programs()) {
    std::string note = missing.program + " not found";
    if (!missing.directory.empty()) note += " (run in " + Absolute(missing.directory) + ")";
    notes.push_back(std::move(note));
  }
  for (const std::string& path : app.kept_texts()) {
    notes.push_back("a text that was not sent is kept in " + Absolute(path));
  }
  return notes;
}

}  // namespace reader
