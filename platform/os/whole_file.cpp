/*
 * Moves whole files between disk and memory with plain system calls. A reported failure goes
 * through Failure while errno still holds its cause, and only then are the descriptor and any
 * temporary file cleaned up. The durable write depends on its order: the data is flushed before
 * the rename makes it visible.
 */
#include "platform/os/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace os {
namespace {

// errno is copied first, since building the text may allocate and change it.
base::Status Failure(const std::string& what, const std::string& path) {
  const int error = errno;
  return base::Status::Error(error, "cannot " + what + " " + path + ": " + std::strerror(error));
}

// "ring" gives ".", "/ring" gives "/", and "a/b/ring" gives "a/b".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// One write may take only part of the bytes, so the rest is offered again; a call interrupted
// before writing anything is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace

base::Result<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("open", path);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      base::Status status = Failure("read", path);
      ::close(fd);
      return status;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

base::Status WriteFileDurably(const std::string& path, std::string_view bytes) {
  const std::string folder = FolderOf(path);
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A dot name with a suffix no mailer or tosser takes for its own.
  std::string temporary = folder + "/." + name + ".tmp-XXXXXX";
  // mkstemp fills in the X's in place, so from here on `temporary` is the real name that the
  // clean-up and the rename use.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failure("create a file in", folder);
  auto fail = [&](const char* what) {
    base::Status status = Failure(what, temporary);
    ::close(fd);
    ::unlink(temporary.c_str());
    return status;
  };
  // mkstemp creates the file as 0600; fchmod sets the exact mode, whatever the umask.
  if (::fchmod(fd, 0644) != 0) return fail("set the mode of");
  if (!WriteAll(fd, bytes)) return fail("write");
  if (::fsync(fd) != 0) return fail("flush");
  // `fail` would close the descriptor a second time, so this step and the rename clean up by
  // themselves.
  if (::close(fd) != 0) {
    base::Status status = Failure("close", temporary);
    ::unlink(temporary.c_str());
    return status;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    base::Status status = Failure("rename the new file to", path);
    ::unlink(temporary.c_str());
    return status;
  }
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    // The file is in place; a folder that cannot be flushed is no reason to
    // say it is not.
    (void)::fsync(folder_fd);
    ::close(folder_fd);
  }
  return base::Status::Ok();
}

}  // namespace os
