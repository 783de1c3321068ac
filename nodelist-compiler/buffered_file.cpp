/*
 * Moves bytes between files and a page-aligned buffer, turning system errors into statuses that
 * carry a run-time error code and the path. The writer gathers bytes until the buffer is full and
 * writes the rest on Close, so a file is complete only after Close has succeeded. The reader
 * refills its buffer once all of it is used, and joins records that cross a refill.
 */
#include "nodelist-compiler/buffered_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nodelist {

namespace {

base::Status IoError(const std::string& path, int error, int code) {
  return base::Status::Error(code, path + ": " + std::strerror(error));
}

}  // namespace

// Only errors with a code of their own replace the fallback: ENOENT gives kRunTimeFileNotFound,
// while EIO keeps the caller's read or write fault.
base::Status FileError(const std::string& path, int error, int fallback_code) {
  int code = fallback_code;
  switch (error) {
    case ENOENT:
      code = kRunTimeFileNotFound;
      break;
    case ENOTDIR:
      code = kRunTimePathNotFound;
      break;
    case EMFILE:
    case ENFILE:
      code = kRunTimeTooManyFiles;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      code = kRunTimeAccessDenied;
      break;
    default:
      break;
  }
  return IoError(path, error, code);
}

// A failure here is lost; callers that need to know whether the last bytes were written must call
// Close themselves.
BufferedWriter::~BufferedWriter() {
  if (fd_ >= 0) (void)Close();
}

base::Status BufferedWriter::Create(const std::string& path) {
  path_ = path;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return FileError(path, errno, kRunTimeWriteFault);
  buffer_.Reset(kBufferSize);
  if (buffer_.size() == 0) return IoError(path, ENOMEM, kRunTimeWriteFault);
  used_ = 0;
  return base::Status::Ok();
}

base::Status BufferedWriter::WriteSlow(std::span<const uint8_t> bytes) {
  if (fd_ < 0) return IoError(path_, EBADF, kRunTimeWriteFault);
  while (!bytes.empty()) {
    if (used_ == buffer_.size()) {
      base::Status flushed = Flush();
      if (!flushed.ok()) return flushed;
    }
    std::size_t n = std::min(bytes.size(), buffer_.size() - used_);
    std::copy_n(bytes.begin(), n, buffer_.data() + used_);
    used_ += n;
    bytes = bytes.subspan(n);
  }
  return base::Status::Ok();
}

// Repeats after short writes and interrupted calls. A failure also empties the buffer, so a later
// Close does not retry those bytes and may return Ok; the caller must keep the first error.
base::Status BufferedWriter::Flush() {
  std::size_t done = 0;
  while (done < used_) {
    ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      used_ = 0;
      return IoError(path_, n < 0 ? errno : ENOSPC, kRunTimeWriteFault);
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
  return base::Status::Ok();
}

base::Status BufferedWriter::Close() {
  if (fd_ < 0) return base::Status::Ok();
  base::Status flushed = Flush();
  int closed = ::close(fd_);
  // Saved at once, because releasing the buffer makes a system call that may change errno.
  int close_error = errno;
  fd_ = -1;
  buffer_.Reset(0);
  if (!flushed.ok()) return flushed;
  if (closed != 0) return IoError(path_, close_error, kRunTimeWriteFault);
  return base::Status::Ok();
}

BufferedReader::~BufferedReader() { Close(); }

base::Status BufferedReader::Open(const std::string& path) {
  path_ = path;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return FileError(path, errno, kRunTimeReadFault);
  buffer_.Reset(kBufferSize);
  if (buffer_.size() == 0) return IoError(path, ENOMEM, kRunTimeReadFault);
  begin_ = end_ = 0;
  at_end_ = false;
  return base::Status::Ok();
}

void BufferedReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.Reset(0);
}

// Overwrites the buffer, so it may be called only when no unread bytes are left.
base::Status BufferedReader::Fill() {
  if (fd_ < 0) return IoError(path_, EBADF, kRunTimeReadFault);
  begin_ = end_ = 0;
  while (true) {
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return IoError(path_, errno, kRunTimeReadFault);
    if (n == 0) at_end_ = true;
    end_ = static_cast<std::size_t>(n);
    return base::Status::Ok();
  }
}

// May give fewer bytes than asked for; 0 for a non-empty request means the end of the file.
base::Result<std::size_t> BufferedReader::ReadSome(std::span<uint8_t> bytes) {
  if (begin_ == end_ && !at_end_) {
    base::Status filled = Fill();
    if (!filled.ok()) return filled;
  }
  std::size_t n = std::min(bytes.size(), end_ - begin_);
  std::copy_n(buffer_.data() + begin_, n, bytes.begin());
  begin_ += n;
  return n;
}

// With 20 bytes buffered, a 44-byte record takes those 20, then 24 after a refill. Ending before
// the first byte gives false; ending later is an error.
base::Result<bool> BufferedReader::ReadRecordSlow(std::span<uint8_t> record) {
  std::size_t done = 0;
  while (done < record.size()) {
    base::Result<std::size_t> n = ReadSome(record.subspan(done));
    if (!n.ok()) return n.status();
    if (*n == 0) break;
    done += *n;
  }
  if (done == 0) return false;
  if (done < record.size()) {
    return base::Status::Error(kRunTimeReadFault, path_ + ": the file ends inside a record");
  }
  return true;
}

// The record points into straddling_, so the next call here overwrites it; at the end of the file
// it is null with an Ok status.
base::Status BufferedReader::NextRecordSlow(std::size_t size, const uint8_t** record) {
  straddling_.resize(size);
  base::Result<bool> got = ReadRecordSlow(straddling_);
  if (!got.ok()) return got.status();
  *record = *got ? straddling_.data() : nullptr;
  return base::Status::Ok();
}

}  // namespace nodelist
