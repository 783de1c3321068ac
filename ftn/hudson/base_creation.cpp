/*
 * Creates an empty message base in two passes over the same five names: the first looks for files
 * already there, the second creates them. No file is made until all five names have been checked,
 * so a refusal adds none to the folder.
 */
#include "ftn/hudson/base_creation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "ftn/hudson/base_records.h"
#include "platform/os/file_lookup.h"

namespace hudson {
namespace {

const char* const kBaseFiles[] = {"MSGINFO.BBS", "MSGIDX.BBS", "MSGTOIDX.BBS", "MSGHDR.BBS",
                                  "MSGTXT.BBS"};

}  // namespace

base::Status CreateBase(std::string_view dir) {
  std::error_code error;
  // With an error_code it reports failure without throwing; a folder that already exists is no
  // error.
  std::filesystem::create_directories(std::string(dir), error);
  if (error)
    return base::Status::Error(error.value(),
                               "cannot make " + std::string(dir) + ": " + error.message());
  for (const char* name : kBaseFiles) {
    if (std::filesystem::exists(os::FindFile(dir, name))) {
      return base::Status::Error(EEXIST, std::string(dir) + " already holds " + name);
    }
  }
  for (const char* name : kBaseFiles) {
    std::string path = os::JoinPath(dir, name);
    // O_EXCL makes this fail if the file has appeared since the check, where it would otherwise be
    // opened and overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
      return base::Status::Error(errno, "cannot create " + path + ": " + std::strerror(errno));
    bool ok = true;
    if (std::string_view(name) == "MSGINFO.BBS") {
      uint8_t zeros[kMessageBaseInfoSize] = {};
      ok = ::write(fd, zeros, sizeof zeros) == static_cast<ssize_t>(sizeof zeros);
    }
    // close is checked too, since a write error may show only then.
    int close_result = ::close(fd);
    if (!ok || close_result != 0) {
      return base::Status::Error(EIO, "cannot write " + path);
    }
  }
  return base::Status::Ok();
}

}  // namespace hudson
