#include "ftn/msg/msg_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/file_lookup.h"

namespace netmail {
namespace {

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now, so that an error of the close can be reported.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Message files are opened without following a link: a link put into a
// folder shared with other programs must not make the reader read or write
// the file it points to. Nor can a pipe put in a file's place stall an open.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

base::Status OsError(const std::string& what, const std::string& path) {
  const int code = errno;
  return base::Status::Error(code, what + " " + path + ": " + MsgFileErrorText(code));
}

base::Status ShortFile(const std::string& path) {
  return base::Status::Error(kShortFile, path + " is too short to be a netmail message");
}

// Reads exactly `size` bytes at `offset`, going on after short reads;
// returns the count read (less only at the end of the file) or -1.
ssize_t ReadAt(int fd, uint8_t* buffer, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

bool WriteAt(int fd, const uint8_t* buffer, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

base::Result<MsgFileHeaderBytes> ReadHeaderBytes(int fd, const std::string& path) {
  MsgFileHeaderBytes bytes{};
  const ssize_t n = ReadAt(fd, bytes.data(), bytes.size(), 0);
  if (n < 0) return OsError("Cannot read", path);
  if (static_cast<std::size_t>(n) < bytes.size()) return ShortFile(path);
  return bytes;
}

}  // namespace

std::string MsgFileErrorText(int code) {
  return code == ELOOP ? "it is a symbolic link" : std::strerror(code);
}

std::string MsgFilePath(std::string_view folder, uint16_t number) {
  return os::FindFile(folder, std::to_string(number) + ".msg");
}

base::Result<MsgFileHeader> ReadMsgHeader(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | kOpenFlags));
  if (!fd.ok()) return OsError("Cannot open", path);
  base::Result<MsgFileHeaderBytes> bytes = ReadHeaderBytes(fd.get(), path);
  if (!bytes.ok()) return bytes.status();
  return DecodeMsgFileHeader(*bytes);
}

base::Status WriteMsgHeader(const std::string& path, const MsgFileHeader& header) {
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644));
  if (!fd.ok()) return OsError("Cannot create", path);
  const MsgFileHeaderBytes bytes = EncodeMsgFileHeader(header);
  if (!WriteAt(fd.get(), bytes.data(), bytes.size(), 0)) return OsError("Cannot write", path);
  if (!fd.Close()) return OsError("Cannot write", path);
  return base::Status::Ok();
}

base::Result<std::string> ReadMsgText(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | kOpenFlags));
  if (!fd.ok()) return OsError("Cannot open", path);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return OsError("Cannot read", path);
  if (st.st_size < static_cast<off_t>(kMsgFileHeaderSize)) return ShortFile(path);
  const std::size_t length = std::min<std::size_t>(
      static_cast<std::size_t>(st.st_size) - kMsgFileHeaderSize, kMaxMsgTextLength);
  std::string text(length, '\0');
  const ssize_t n = ReadAt(fd.get(), reinterpret_cast<uint8_t*>(text.data()), length,
                           static_cast<off_t>(kMsgFileHeaderSize));
  if (n < 0) return OsError("Cannot read", path);
  // The file may have shrunk since its size was taken.
  text.resize(static_cast<std::size_t>(n));
  return text;
}

}  // namespace netmail
