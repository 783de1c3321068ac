/*
 * Runs the whole set-up without questions: read the point, apply the options, plan the files,
 * write them, then report. Each step before the report can refuse with a message on err and exit
 * code 1. WritePointFiles comes after the other checks made here, so a refusal before it leaves
 * the files as they were.
 */
#include "setup/non_interactive.h"

#include <filesystem>
#include <ostream>

#include "platform/base/text.h"
#include "platform/os/whole_file.h"
#include "setup/point_files.h"
#include "setup/point_reading.h"

namespace setup {

std::string PointFolder(const std::string& given) {
  std::error_code failed;
  std::filesystem::path path = std::filesystem::absolute(given.empty() ? "." : given, failed);
  // The error code form does not throw for a failed lookup; the folder is then used as it was
  // given.
  if (failed) return given;
  // "/p/a/../b/" becomes "/p/b/" and then "/p/b", while the root "/" is kept by the size test.
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

int RunNonInteractive(const SetupOptions& options, const std::string& editor, std::ostream& out,
                      std::ostream& err) {
  const std::string folder = PointFolder(options.folder);
  // The editor option, when given, wins over the proposed one.
  ReadPoint read = ReadExistingPoint(folder, options.editor.value_or(editor));
  // Without a user to ask, a file the point's programs refuse is not
  // replaced from the defaults: what it still holds would go.
  if (read.found == PointFound::kRejected) {
    err << "zoltinst: " << base::Printable(read.reason) << "\n"
        << "zoltinst: correct ZOLT.CTL, or move it away to start from the defaults\n";
    return 1;
  }
  if (!read.mail_reason.empty()) {
    err << "zoltinst: " << base::Printable(read.mail_reason) << "\n"
        << "zoltinst: correct ZOLTMAIL.CFG, or move it away to start from the defaults\n";
    return 1;
  }
  std::string areas_text;
  if (options.areas_file) {
    base::Result<std::string> text = os::ReadWholeFile(*options.areas_file);
    if (!text.ok()) {
      err << "zoltinst: " << base::Printable(text.status().message()) << "\n";
      return 1;
    }
    areas_text = *text;
  }
  // Changes read.point in place; the areas text is empty when no areas file was named.
  if (base::Status applied = ApplySetupOptions(options, areas_text, read.point); !applied.ok()) {
    err << "zoltinst: " << base::Printable(applied.message()) << "\n";
    return 1;
  }
  base::Result<std::vector<PlannedFile>> files = PlanPointFiles(read.point);
  if (!files.ok()) {
    err << "zoltinst: " << base::Printable(files.status().message()) << "\n";
    return 1;
  }
  if (base::Status written = WritePointFiles(read.point, *files); !written.ok()) {
    err << "zoltinst: " << base::Printable(written.message()) << "\n";
    return 1;
  }
  // The report comes after the writing succeeded, and the old text for it is still held in the
  // plan.
  for (const PlannedFile& file : *files) {
    if (!file.Changes()) {
      out << file.path << ": unchanged\n";
    } else if (!file.old_text) {
      out << file.path << ": written\n";
    } else {
      out << file.path << ": changed, the old one kept as " << file.name << ".bak\n";
      for (const std::string& change : LineChanges(*file.old_text, file.text)) {
        out << "  " << base::Printable(change) << "\n";
      }
    }
  }
  return 0;
}

}  // namespace setup
