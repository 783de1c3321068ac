/*
 * Collects screen text in a buffer, settles backspaces there where it can, and hands the rest to
 * the sink on a flush. The spinner draws through the same buffer and flushes at once, so its faces
 * keep their place in the text.
 */
#include "nodelist-compiler/console.h"

#include <unistd.h>

#include <cerrno>

namespace nodelist {

namespace {
constexpr std::size_t kFileChunk = 8192;
}

void FileDescriptorSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool Console::LineOpen() const {
  return buffer_.empty() ? shown_line_open_ : buffer_.back() != '\n';
}

void Console::Write(std::string_view text) {
  for (char c : text) {
    if (c == '\b') {
      // A backspace already waiting in the buffer is aimed at shown text, so a second one must
      // join it, not cancel it.
      if (!buffer_.empty() && buffer_.back() != '\n' && buffer_.back() != '\b') {
        buffer_.pop_back();
      } else if (LineOpen()) {
        buffer_.push_back('\b');
      }
      continue;
    }
    buffer_.push_back(c);
    if (c == '\n' && (is_terminal_ || buffer_.size() >= kFileChunk)) Flush();
  }
}

void Console::Flush() {
  if (buffer_.empty()) return;
  // Must be noted before the clear: with an empty buffer, LineOpen has only this flag.
  shown_line_open_ = buffer_.back() != '\n';
  sink_.Write(buffer_);
  buffer_.clear();
}

void Console::FinishLine() {
  if (LineOpen()) Write("\n");
}

void Spinner::Redraw() {
  // Restarted even when nothing is drawn, or every later step would read the clock.
  until_clock_read_ = kStepsPerClockRead;
  uint64_t now = clock_.MonotonicMs();
  if (drawn_ && now - last_redraw_ms_ < kRedrawIntervalMs) return;
  drawn_ = true;
  last_redraw_ms_ = now;
  ++redraws_;
  const char text[2] = {'\b', kFaces[face_]};
  face_ = (face_ + 1) % 4;
  console_.Write(std::string_view(text, 2));
  console_.Flush();
}

}  // namespace nodelist
