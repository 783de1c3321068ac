/*
 * Wraps getcwd and chdir so that a failure comes back as a Status with errno and its text.
 */
#include "platform/os/directory.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace os {

base::Result<std::string> CurrentDirectory() {
  std::vector<char> buffer(256);
  while (true) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    // ERANGE means the buffer is too small: it doubles from 256 bytes up to 1 MiB before giving
    // up.
    if (errno != ERANGE || buffer.size() >= (1u << 20)) {
      // Saved first, since building the message may change errno.
      int e = errno;
      return base::Status::Error(
          e, std::string("Cannot read the current directory: ") + std::strerror(e));
    }
    buffer.resize(buffer.size() * 2);
  }
}

base::Status ChangeDirectory(std::string_view path) {
  std::string p(path);
  if (::chdir(p.c_str()) != 0) {
    int e = errno;
    return base::Status::Error(e, "Cannot change to " + p + ": " + std::strerror(e));
  }
  return base::Status::Ok();
}

}  // namespace os
