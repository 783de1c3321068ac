/*
 * Reads a file into a string in pieces of up to 64 KiB until read() returns 0, so the size need
 * not be known beforehand.
 */
#include "mail/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mail {

base::Result<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return base::Status::Error(error, "cannot open " + path + ": " + std::strerror(error));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      // A signal came before any byte was read; nothing is lost by trying again.
      if (errno == EINTR) continue;
      // Saved first, as close() may change errno.
      const int error = errno;
      ::close(fd);
      return base::Status::Error(error, "cannot read " + path + ": " + std::strerror(error));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

}  // namespace mail
