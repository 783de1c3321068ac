/*
 * Reads and writes base files at explicit offsets, in bytes through RecordFile and in fixed-size
 * records through RecordStream. RecordStream turns its position into a byte offset, hands the
 * transfer to RecordFile and turns a failure into an error box; ReadBlock alone stays silent. The
 * system's file pointer is never used, so the position kept in RecordStream is the only one.
 */
#include "ftn/hudson/record_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace hudson {

std::string StreamErrorText(std::string_view title, int code, int info) {
  std::string text;
  text += ftn::kCentre;
  text += title;
  text += '\r';
  text += ftn::kCentre;
  text += "[code: " + std::to_string(code) + " info: " + std::to_string(info) + "]";
  return text;
}

int RecordFile::Open(const std::string& path) {
  // Closing first means a failed reopen leaves the object closed instead of still attached to the
  // previous file.
  Close();
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  bool read_only = false;
  // Only refusals of write access are retried for reading; a missing file (ENOENT) goes straight
  // to the caller.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ETXTBSY)) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    read_only = true;
  }
  if (fd < 0) return errno;
  // The check looks at the opened descriptor, not the path, so it describes the very file that
  // will be used. fd_ is set only after it passes.
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (S_ISDIR(st.st_mode))
    error = EISDIR;
  else if (!S_ISREG(st.st_mode))
    error = EINVAL;
  if (error != 0) {
    ::close(fd);
    return error;
  }
  fd_ = fd;
  read_only_ = read_only;
  return 0;
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  read_only_ = false;
}

bool RecordFile::Truncate(uint64_t bytes, int* error) const {
  *error = 0;
  while (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) {
    if (errno == EINTR) continue;
    *error = errno;
    return false;
  }
  return true;
}

int64_t RecordFile::SizeInBytes(int* error) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    *error = errno;
    return -1;
  }
  *error = 0;
  return static_cast<int64_t>(st.st_size);
}

bool RecordFile::ReadAt(uint64_t offset, std::span<uint8_t> out, std::size_t* got,
                        int* error) const {
  *got = 0;
  *error = 0;
  // pread may return fewer bytes than asked, so the loop continues from *got until the span is
  // full. An interrupted call is repeated with *got unchanged, and counts again in read_calls_.
  while (*got < out.size()) {
    ++read_calls_;
    ssize_t n =
        ::pread(fd_, out.data() + *got, out.size() - *got, static_cast<off_t>(offset + *got));
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    if (n == 0) return false;  // end of file
    *got += static_cast<std::size_t>(n);
  }
  return true;
}

bool RecordFile::WriteAt(uint64_t offset, std::span<const uint8_t> in, int* error) const {
  *error = 0;
  std::size_t done = 0;
  while (done < in.size()) {
    ssize_t n =
        ::pwrite(fd_, in.data() + done, in.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    // A write that makes no progress would loop forever, so it is reported as a full disk.
    if (n == 0) {
      *error = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

RecordStream::RecordStream(ftn::Reporter& reporter, std::string title, std::size_t record_size)
    : reporter_(reporter), title_(std::move(title)), record_size_(record_size) {}

bool RecordStream::Open(const std::string& path) {
  position_ = 0;
  int error = file_.Open(path);
  if (error != 0) {
    Report(kStreamOpenError, error);
    return false;
  }
  return true;
}

void RecordStream::Close() {
  file_.Close();
  position_ = 0;
}

uint32_t RecordStream::Size() {
  int error = 0;
  int64_t bytes = file_.SizeInBytes(&error);
  if (bytes < 0) {
    Report(kStreamAccessError, error);
    return 0;
  }
  // The remainder of the division drops a partial last record: 9 bytes of 4-byte records give 2.
  // The clamp keeps a huge count from wrapping in 32 bits.
  return static_cast<uint32_t>(
      std::min<int64_t>(bytes / static_cast<int64_t>(record_size_), UINT32_MAX));
}

bool RecordStream::Read(std::span<uint8_t> out, uint32_t count) {
  std::size_t bytes = std::min<std::size_t>(out.size(), std::size_t{count} * record_size_);
  std::span<uint8_t> target = out.first(bytes);
  uint64_t offset = uint64_t{position_} * record_size_;
  // Moved before the outcome is known, so success and failure leave the same position.
  position_ += count;
  std::size_t got = 0;
  int error = 0;
  if (file_.ReadAt(offset, target, &got, &error)) return true;
  // Clears what did arrive as well. With 4-byte records in a 9-byte file, reading two from record
  // 1 gets 5 of 8 bytes, and all 8 become zero.
  std::fill(target.begin(), target.end(), uint8_t{0});
  Report(kStreamReadError, error);
  return false;
}

uint32_t RecordStream::ReadBlock(uint32_t first, std::span<uint8_t> out, uint32_t count) {
  std::size_t bytes = std::min<std::size_t>(out.size(), std::size_t{count} * record_size_);
  std::size_t got = 0;
  int error = 0;
  // On failure got keeps the bytes read so far, and the division below rounds them down to whole
  // records.
  if (file_.ReadAt(uint64_t{first} * record_size_, out.first(bytes), &got, &error)) {
    got = bytes;
  }
  return static_cast<uint32_t>(got / record_size_);
}

bool RecordStream::Write(std::span<const uint8_t> in, uint32_t count) {
  std::size_t bytes = std::min<std::size_t>(in.size(), std::size_t{count} * record_size_);
  uint64_t offset = uint64_t{position_} * record_size_;
  position_ += count;
  int error = 0;
  int64_t size = file_.SizeInBytes(&error);
  if (size < 0) {
    Report(kStreamWriteError, error);
    return false;
  }
  // Whole records only: a partial record at the end counts as free space.
  uint64_t end = uint64_t(size) / record_size_ * record_size_;
  // An offset equal to end is an append. With 2-byte records in a 5-byte file end is 4, so record
  // 2 may be written over the stray byte, while record 3 at offset 6 is refused.
  if (offset > end) {
    Report(kStreamWriteError, 0);
    return false;
  }
  if (file_.WriteAt(offset, in.first(bytes), &error)) return true;
  Report(kStreamWriteError, error);
  return false;
}

bool RecordStream::Truncate(uint32_t records) {
  int error = 0;
  if (file_.Truncate(uint64_t{records} * record_size_, &error)) return true;
  Report(kStreamWriteError, error);
  return false;
}

void RecordStream::Report(int code, int info) {
  reporter_.Error(StreamErrorText(title_, code, info));
}

}  // namespace hudson
