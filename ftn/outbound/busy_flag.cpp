/*
 * Guards a node's flow files with a flag file whose existence is the lock. Take creates the file
 * or waits for it to go, and the destructor of the BusyFlag it returns removes it.
 */
#include "ftn/outbound/busy_flag.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "ftn/outbound/flow_names.h"
#include "platform/os/file_lookup.h"

namespace ftn {

void SleepingWaiter::WaitOneSecond() {
  timespec second{1, 0};
  // When a signal interrupts the sleep, nanosleep stores the time left in `second`, and the loop
  // sleeps only that.
  while (::nanosleep(&second, &second) != 0 && errno == EINTR) {
  }
}

base::Result<BusyFlag> BusyFlag::Take(const std::string& folder, const Address& node,
                                      int wait_seconds, Waiter& waiter) {
  const std::string name = BusyFlagName(node);
  const std::string path = os::JoinPath(folder, name);
  for (int waited = 0;; ++waited) {
    // O_EXCL makes check and creation one step, so two programs cannot both succeed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // The one line of process information the flag may carry.
      const std::string line = std::to_string(::getpid()) + " zoltmail\n";
      (void)!::write(fd, line.data(), line.size());
      ::close(fd);
      return BusyFlag(path);
    }
    if (errno != EEXIST) {
      // Saved because building the message may change errno.
      const int error = errno;
      return base::Status::Error(error, "cannot create " + path + ": " + std::strerror(error));
    }
    // Tested before waiting: 3 seconds mean 4 attempts and 3 waits.
    if (waited >= wait_seconds) {
      return base::Status::Error(EEXIST, FormatAddress(node) + " is busy: " + path +
                                             " is held by another program (waited " +
                                             std::to_string(waited) + " seconds)");
    }
    waiter.WaitOneSecond();
  }
}

BusyFlag::~BusyFlag() {
  // An empty path_ means there is no file to remove.
  if (!path_.empty()) ::unlink(path_.c_str());
}

}  // namespace ftn
