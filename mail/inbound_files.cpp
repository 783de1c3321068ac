/*
 * Tells packets and bundles by their names, lists them in a fixed order, and renames or writes
 * files without replacing one that is there. Names that are taken are stepped past with
 * NumberedName until Exists finds none. RenameToFreeName does not flush what it changed; a caller
 * that needs the new name to outlast a crash calls SyncFolder afterwards.
 */
#include "mail/inbound_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/text.h"
#include "platform/os/file_lookup.h"
#include "platform/os/whole_file.h"

namespace mail {
namespace {

std::string_view ExtensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// lstat looks at the entry itself, so a symbolic link whose target is gone still counts as a taken
// name.
bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// "a.pkt" with 1 gives "a-1.pkt", and "a" gives "a-1". Callers pass the first name each time, so
// the second try is "a-2.pkt" and not "a-1-2.pkt".
std::string NumberedName(const std::string& name, int number) {
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  return stem + "-" + std::to_string(number) + extension;
}

std::vector<std::string> SortedFiles(const std::string& folder, bool (*wanted)(std::string_view)) {
  std::vector<std::string> names;
  for (std::string& name : os::ListFiles(folder, "*")) {
    if (wanted(name)) names.push_back(std::move(name));
  }
  // The comparison is by bytes: upper-case names come before lower-case ones.
  std::sort(names.begin(), names.end());
  return names;
}

base::Status Failure(const std::string& what, const std::string& path, int error) {
  return base::Status::Error(error, "cannot " + what + " " + path + ": " + std::strerror(error));
}

}  // namespace

bool IsPacketName(std::string_view name) {
  // The length check asks for something before the extension: ".pkt" alone is no packet.
  return name.size() > 4 && base::UpperAscii(ExtensionOf(name)) == "PKT";
}

bool IsBundleName(std::string_view name) {
  const std::string extension = base::UpperAscii(ExtensionOf(name));
  // With an extension of three, a length of 4 means only the dot comes before it, as in ".mo1".
  if (extension.size() != 3 || name.size() == 4) return false;
  const std::string_view day = std::string_view(extension).substr(0, 2);
  for (std::string_view known : {"MO", "TU", "WE", "TH", "FR", "SA", "SU"}) {
    if (day == known) return true;
  }
  return false;
}

std::vector<std::string> ListPackets(const std::string& folder) {
  return SortedFiles(folder, IsPacketName);
}

std::vector<std::string> ListBundles(const std::string& folder) {
  return SortedFiles(folder, IsBundleName);
}

std::string WithExtension(std::string_view name, std::string_view extension) {
  // Without a dot, substr(0, npos) keeps the whole name and the extension is simply added.
  const std::size_t dot = name.rfind('.');
  return std::string(name.substr(0, dot)) + std::string(extension);
}

base::Result<std::string> RenameToFreeName(const std::string& folder, const std::string& name,
                                           const std::string& new_name) {
  const std::string from = os::JoinPath(folder, name);
  std::string target = new_name;
  // rename() would silently replace an existing target, so a free name is found first. A file
  // renamed to its own name finds itself there and gets a number.
  for (int number = 1; Exists(os::JoinPath(folder, target)); ++number) {
    target = NumberedName(new_name, number);
  }
  const std::string to = os::JoinPath(folder, target);
  if (::rename(from.c_str(), to.c_str()) != 0) return Failure("rename", from, errno);
  return target;
}

base::Result<std::string> PlaceFile(const std::string& folder, const std::string& name,
                                    std::string_view bytes) {
  std::string target = name;
  // Say a.pkt holds other bytes and a-1.pkt holds these: the second round returns "a-1.pkt" and
  // writes nothing, so a repeated run does not pile up copies. A file that cannot be read counts
  // as different and is stepped past.
  for (int number = 1;; ++number) {
    const std::string path = os::JoinPath(folder, target);
    if (!Exists(path)) break;
    base::Result<std::string> held = os::ReadWholeFile(path);
    if (held.ok() && *held == bytes) return target;
    target = NumberedName(name, number);
  }
  if (base::Status written = os::WriteFileDurably(os::JoinPath(folder, target), bytes);
      !written.ok()) {
    return written;
  }
  return target;
}

base::Status SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure("open", folder, errno);
  const int result = ::fsync(fd);
  // close() may overwrite errno, so the error of fsync is kept before it.
  const int error = errno;
  ::close(fd);
  if (result != 0) return Failure("flush", folder, error);
  return base::Status::Ok();
}

base::Status SyncFile(const std::string& path) {
  // fsync works on the file and not on what this descriptor wrote, so opening it for reading is
  // enough.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("open", path, errno);
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0) return Failure("flush", path, error);
  return base::Status::Ok();
}

}  // namespace mail
