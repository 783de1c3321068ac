/*
 * Writes work files through a buffered stream and holds the first error in a status. The
 * constructor opens the file, writes do nothing once an error is held, and Close flushes, closes
 * and returns the status. Close has to be called to learn of a late error, as the destructor
 * closes without reporting.
 */
#include "reader/compose/work_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/os/whole_file.h"

namespace compose {
namespace {

// The descriptor of the file opened for `mode`, or -1 with errno set.
int OpenFor(const std::string& path, WorkFile::Mode mode) {
  constexpr int kWrite = O_WRONLY | O_CLOEXEC;
  switch (mode) {
    case WorkFile::Mode::kCreate: {
      // A stale file or a link goes; anything else of that name (a folder,
      // a device) is opened as it is, to fail or take the bytes as it does.
      struct stat st;
      // lstat looks at the link itself, so a link to a folder or device is unlinked below, not
      // opened. A missing name fails here and goes on too.
      if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        return ::open(path.c_str(), kWrite | O_NOFOLLOW);
      }
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
      // O_EXCL makes the open fail if the name has come back since the unlink, so an existing file
      // is not reused.
      return ::open(path.c_str(), kWrite | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    }
    case WorkFile::Mode::kAppend:
      return ::open(path.c_str(), kWrite | O_CREAT | O_APPEND | O_NOFOLLOW, 0666);
    case WorkFile::Mode::kOutputCreate:
      // The output modes leave out O_NOFOLLOW and write through a link to its target.
      return ::open(path.c_str(), kWrite | O_CREAT | O_TRUNC, 0666);
    case WorkFile::Mode::kOutputAppend:
      return ::open(path.c_str(), kWrite | O_CREAT | O_APPEND, 0666);
  }
  errno = EINVAL;
  return -1;
}

bool Creates(WorkFile::Mode mode) {
  return mode == WorkFile::Mode::kCreate || mode == WorkFile::Mode::kOutputCreate;
}

}  // namespace

WorkFile::WorkFile(std::string path, Mode mode) : path_(std::move(path)) {
  const int fd = OpenFor(path_, mode);
  if (fd >= 0) {
    file_ = ::fdopen(fd, Creates(mode) ? "wb" : "ab");
    if (file_ == nullptr) {
      // close may set errno, so the error of fdopen is kept over it for the Fail below.
      const int error = errno;
      ::close(fd);
      errno = error;
    }
  }
  if (file_ == nullptr) Fail(Creates(mode) ? "create" : "open", errno);
}

WorkFile::~WorkFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void WorkFile::Fail(const char* what, int error) {
  // The first error stays, so a failed close after a failed write does not hide the cause.
  if (!status_.ok()) return;
  status_ = base::Status::Error(
      error, std::string("Cannot ") + what + " " + path_ + ": " + std::strerror(error));
}

void WorkFile::WriteBytes(std::string_view bytes) {
  if (file_ == nullptr || !status_.ok() || bytes.empty()) return;
  // Cleared so that a short write that sets no errno is reported as EIO, not as an older error.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail("write", errno != 0 ? errno : EIO);
  }
}

void WorkFile::WriteLine(std::string_view line) {
  WriteBytes(line);
  WriteBytes("\r\n");
}

void WorkFile::WriteLines(std::span<const std::string> lines) {
  for (const std::string& line : lines) WriteLine(line);
}

base::Status WorkFile::Close() {
  if (file_ != nullptr) {
    errno = 0;
    // A full disk often shows only when the buffer is flushed.
    if (std::fflush(file_) != 0) Fail("write", errno != 0 ? errno : EIO);
    // The member is null before fclose runs, so neither the destructor nor a second Close touches
    // the stream again.
    if (std::fclose(std::exchange(file_, nullptr)) != 0) Fail("close", errno != 0 ? errno : EIO);
  }
  return status_;
}

base::Result<std::string> ReadWorkFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    int error = errno;
    return base::Status::Error(error, "Cannot open " + path + ": " + std::strerror(error));
  }
  std::string bytes;
  char buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  // Both ferror and errno are read before fclose, which ends the stream and may change errno.
  const int error = errno;
  std::fclose(file);
  if (failed)
    return base::Status::Error(error, "Cannot read " + path + ": " + std::strerror(error));
  return bytes;
}

base::Status WriteWorkFile(const std::string& path, std::string_view bytes) {
  struct stat st;
  // A folder or device is opened as it stands; a regular file, a link or a missing name goes to
  // the durable write.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    WorkFile file(path, WorkFile::Mode::kCreate);
    file.WriteBytes(bytes);
    return file.Close();
  }
  const base::Status written = os::WriteFileDurably(path, bytes);
  if (written.ok()) return written;
  // Said of the work file, not of the new file beside it.
  const int error = written.code();
  return base::Status::Error(error, "Cannot write " + path + ": " + std::strerror(error));
}

base::Status WriteWorkLines(const std::string& path, std::span<const std::string> lines) {
  WorkFile file(path, WorkFile::Mode::kCreate);
  file.WriteLines(lines);
  return file.Close();
}

}  // namespace compose
