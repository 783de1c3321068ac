/*
 * Cuts a file into lines out of one buffer. Next searches the unread bytes between begin_ and end_
 * for a line end or the end mark and calls Refill while neither settles the line; Emit then trims
 * the line and notes the end of the text. A line too long to wait for has its start moved to
 * long_line_, and as long as that is not empty, the rest of the line is being skipped.
 */
#include "nodelist-compiler/text_line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nodelist {

namespace {
constexpr char kEndOfText = 0x1A;
}

// At most 256 bytes are pending when Refill runs, as a longer start goes to long_line_, so 514
// bytes leave room to read. In a full buffer read would be asked for 0 bytes, and its 0 would pass
// for the end of the file.
TextLineReader::TextLineReader(std::size_t buffer_size)
    : buffer_(std::max<std::size_t>(buffer_size, 2 * (kMaxLineLength + 2))) {}

base::Status TextLineReader::Open(const std::string& path) {
  Close();
  path_ = path;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return FileError(path, errno, kRunTimeReadFault);
  begin_ = end_ = 0;
  file_ended_ = text_ended_ = false;
  long_line_.clear();
  return base::Status::Ok();
}

void TextLineReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Moves the unread bytes to the front and adds what one read gives, which may be little: Next
// loops until a line is settled. The move overwrites lines returned earlier.
base::Status TextLineReader::Refill() {
  std::size_t pending = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, pending);
  begin_ = 0;
  end_ = pending;
  while (true) {
    ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      return base::Status::Error(kRunTimeReadFault, path_ + ": " + std::strerror(errno));
    }
    if (n == 0) file_ended_ = true;
    end_ += static_cast<std::size_t>(n);
    return base::Status::Ok();
  }
}

bool TextLineReader::Emit(const char* start, std::size_t length, bool last,
                          std::string_view* line) {
  if (last) text_ended_ = true;
  // After "one\n" nothing is left at the end of the file, and that is no line. An empty line
  // before the end is one, as `last` is false for it.
  if (last && length == 0) return false;
  // The CR goes before the cut, so it does not count towards the 255 characters.
  if (length > 0 && start[length - 1] == '\r') --length;
  *line = std::string_view(start, std::min(length, kMaxLineLength));
  return true;
}

base::Result<bool> TextLineReader::Next(std::string_view* line) {
  if (fd_ < 0) return false;
  while (!text_ended_) {
    const char* start = buffer_.data() + begin_;
    std::size_t available = end_ - begin_;
    auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
    std::size_t length = newline != nullptr ? newline - start : available;
    // Searching only up to the line end keeps a mark in a later line from ending the text too
    // soon.
    auto* mark = static_cast<const char*>(std::memchr(start, kEndOfText, length));

    if (!long_line_.empty()) {
      // Skipping the rest of an overlong line.
      if (mark != nullptr || newline != nullptr || file_ended_) {
        begin_ += newline != nullptr ? length + 1 : available;
        bool last = mark != nullptr || (newline == nullptr && file_ended_);
        // The returned view needs characters that outlive this call, while long_line_ must become
        // empty to end the skipping.
        held_line_ = std::move(long_line_);
        long_line_.clear();
        return Emit(held_line_.data(), held_line_.size(), last, line);
      }
      begin_ = end_;
    } else if (mark != nullptr) {
      return Emit(start, mark - start, true, line);
    } else if (newline != nullptr) {
      begin_ += length + 1;
      return Emit(start, length, false, line);
    } else if (file_ended_) {
      begin_ = end_;
      return Emit(start, length, true, line);
    } else if (available > kMaxLineLength + 1) {
      // 256 bytes may still be 255 characters and a CR whose LF has yet to be read; one byte more
      // proves the line too long.
      long_line_.assign(start, kMaxLineLength + 1);
      begin_ = end_;
    }
    base::Status refilled = Refill();
    if (!refilled.ok()) return refilled;
  }
  return false;
}

}  // namespace nodelist
