/*
 * Reads and rewrites the attribute word of a message file at its fixed offset, leaving every other
 * byte alone. Both public functions open without following links and then check the opened
 * descriptor, so the check and the access concern the same file. The reader turns any failure into
 * no value; the writer separates "no message here", which is Ok, from a real error.
 */
#include "reader/hudson/netmail_attribute.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hudson {
namespace {

// No link is followed, and a pipe put in a file's place cannot stall the open.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// ELOOP is what open gives for a link under O_NOFOLLOW; the system's own text would speak of too
// many levels of links.
base::Status Failed(int code) {
  return base::Status::Error(code, code == ELOOP ? "it is a symbolic link" : std::strerror(code));
}

bool HoldsHeader(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
         st.st_size >= static_cast<off_t>(kMsgFileHeaderSize);
}

// The two bytes of the attribute word; 0 when read, else the error.
int ReadWord(int fd, uint8_t (&word)[2]) {
  const ssize_t n = ::pread(fd, word, sizeof word, kMsgFileAttributeOffset);
  if (n == static_cast<ssize_t>(sizeof word)) return 0;
  // A short read sets no errno, so it is reported as EIO.
  return n < 0 ? errno : EIO;
}

}  // namespace

std::optional<uint16_t> ReadNetmailAttribute(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (fd < 0) return std::nullopt;
  uint8_t word[2];
  const bool read = HoldsHeader(fd) && ReadWord(fd, word) == 0;
  ::close(fd);
  if (!read) return std::nullopt;
  // Low byte first: the bytes 08 01 give 0x0108.
  return static_cast<uint16_t>(word[0] | (word[1] << 8));
}

base::Status WriteNetmailReceived(const std::string& path, bool received) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    return errno == ENOENT ? base::Status::Ok() : Failed(errno);
  }
  if (S_ISLNK(st.st_mode)) return Failed(ELOOP);
  if (!S_ISREG(st.st_mode)) return base::Status::Ok();
  const int fd = ::open(path.c_str(), O_RDWR | kOpenFlags);
  if (fd < 0) return errno == ENOENT ? base::Status::Ok() : Failed(errno);
  // Checked again on the file opened: the entry may have been replaced.
  if (!HoldsHeader(fd)) {
    ::close(fd);
    return base::Status::Ok();
  }
  uint8_t word[2];
  int error = ReadWord(fd, word);
  if (error == 0) {
    uint16_t attribute = static_cast<uint16_t>(word[0] | (word[1] << 8));
    if (received) {
      attribute |= kMsgFileReceived;
    } else {
      attribute &= static_cast<uint16_t>(~kMsgFileReceived);
    }
    word[0] = static_cast<uint8_t>(attribute & 0xFF);
    word[1] = static_cast<uint8_t>(attribute >> 8);
    const ssize_t written = ::pwrite(fd, word, sizeof word, kMsgFileAttributeOffset);
    if (written != static_cast<ssize_t>(sizeof word)) error = written < 0 ? errno : EIO;
  }
  // Closing may be what reveals a failed write, but an earlier error is the one kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? base::Status::Ok() : Failed(error);
}

}  // namespace hudson
