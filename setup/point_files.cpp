/*
 * Plans the point's three files in memory, then writes them in a separate call, so the user can
 * look at the changes in between. PlanPointFiles checks the point, builds the new texts and pairs
 * each with the text now on disk. WritePointFiles takes that plan, makes folders and an empty
 * message base where needed, and replaces the files that differ. LineChanges compares an old and a
 * new text for display.
 */
#include "setup/point_files.h"

#include <filesystem>

#include "ftn/config/configuration_writer.h"
#include "ftn/hudson/base_creation.h"
#include "platform/os/file_lookup.h"
#include "platform/os/whole_file.h"
#include "setup/binkd_config.h"
#include "setup/mail_file_writer.h"
#include "setup/point_check.h"

namespace setup {
namespace {

// A line end closes a line and does not open another, so "a\nb\n" gives two lines. The carriage
// return is dropped too, so a change of line ends alone gives no line changes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

base::Status MakeFolder(const std::string& path) {
  std::error_code error;
  // A folder that is already there is no error. With the error code passed in, a failure comes
  // back as a status instead of an exception.
  std::filesystem::create_directories(path, error);
  if (error)
    return base::Status::Error(error.value(), "cannot make " + path + ": " + error.message());
  return base::Status::Ok();
}

// A file that is there but cannot be read is refused: replacing it would
// lose what it holds, since no NAME.bak of it could be made.
base::Result<PlannedFile> Planned(const std::string& folder, const char* name, std::string text) {
  PlannedFile file;
  file.name = name;
  const std::string found = os::FindFile(folder, name);
  // An existing file keeps its own spelling: if zolt.ctl is found, it is the one replaced, and no
  // ZOLT.CTL appears beside it. The standard name is used only for a new file.
  file.path = std::filesystem::exists(found) ? found : os::JoinPath(folder, name);
  file.text = std::move(text);
  if (std::filesystem::exists(file.path)) {
    base::Result<std::string> old = os::ReadWholeFile(file.path);
    if (!old.ok()) return old.status();
    // Stays unset for a new file, which is how Changes() tells a missing file from an empty one.
    file.old_text = *old;
  }
  return file;
}

}  // namespace

base::Result<std::vector<PlannedFile>> PlanPointFiles(const PointSetup& point) {
  if (base::Status checked = CheckPoint(point); !checked.ok()) return checked;
  base::Result<std::string> control = config::WriteConfiguration(point.control);
  if (!control.ok()) return control.status();
  base::Result<std::string> binkd = WriteBinkdConfig(point);
  if (!binkd.ok()) return binkd.status();
  std::vector<PlannedFile> files;
  // The three old files are read while this list is built; the first failure in list order is then
  // returned and the plan dropped.
  for (base::Result<PlannedFile> file :
       {Planned(point.folder, config::kConfigFileName.data(), *control),
        Planned(point.folder, kMailFileName, WriteMailFile(point.mail)),
        Planned(point.folder, kBinkdFileName, *binkd)}) {
    if (!file.ok()) return file.status();
    files.push_back(std::move(*file));
  }
  return files;
}

std::vector<std::string> LineChanges(const std::string& old_text, const std::string& new_text) {
  const std::vector<std::string> a = Lines(old_text);
  const std::vector<std::string> b = Lines(new_text);
  // The longest common subsequence of the lines; the rest is what changes.
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  // Filled from the end, since each cell needs its neighbours below and to the right. common[i][j]
  // is the number of lines that can be kept from a[i..] and b[j..].
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::vector<std::string> changes;
  std::size_t i = 0, j = 0;
  // Equal lines are passed over in both texts. Otherwise the step that keeps more common lines
  // wins, and a tie takes the new line first: a, b, c against a, B, c gives "+ B" before "- b".
  // The tests for the end of `a` or `b` come first because common has no row or column beyond it.
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i;
      ++j;
    } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
      changes.push_back("+ " + b[j++]);
    } else {
      changes.push_back("- " + a[i++]);
    }
  }
  return changes;
}

base::Status WritePointFiles(const PointSetup& point, const std::vector<PlannedFile>& files) {
  const config::AppConfig& c = point.control.Config;
  for (const std::string& folder : {point.folder, c.NetmailDir.str(), point.mail.inbound,
                                    UnsecureInbound(point), point.mail.outbound}) {
    if (base::Status made = MakeFolder(InPointFolder(point, folder)); !made.ok()) return made;
  }
  const std::string base_dir = InPointFolder(point, c.MsgBaseDir.str());
  // Only a folder without this file gets a new base, so existing messages are left alone.
  if (!std::filesystem::exists(os::FindFile(base_dir, "MSGINFO.BBS"))) {
    if (base::Status created = hudson::CreateBase(base_dir); !created.ok()) return created;
  }
  // The files are handled one after the other, and a failure returns at once: those already
  // replaced stay replaced.
  for (const PlannedFile& file : files) {
    if (!file.Changes()) continue;
    if (file.old_text) {
      // The copy must succeed before the original is replaced; if it fails, the original is still
      // in place.
      base::Status kept = os::WriteFileDurably(file.path + ".bak", *file.old_text);
      if (!kept.ok()) return kept;
    }
    if (base::Status written = os::WriteFileDurably(file.path, file.text); !written.ok()) {
      return written;
    }
  }
  return base::Status::Ok();
}

}  // namespace setup
