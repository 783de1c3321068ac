/*
 * Keeps the text and a gap in one array and makes each edit by moving the gap to the place and
 * then shifting its borders. Slice joins the parts before and after the gap. Positions are clamped
 * to the text, and Insert checks for room before it touches a byte.
 */
#include "platform/tv/editor_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tv {

// The initialisers rely on the declaration order of the members: capacity_ reads data_, and
// gap_length_ reads capacity_.
EditorBuffer::EditorBuffer(int capacity)
    : data_(capacity > 0 ? new (std::nothrow) char[capacity] : nullptr),
      capacity_(data_ ? capacity : 0),
      gap_length_(capacity_) {}

std::string EditorBuffer::Slice(int start, int end) const {
  start = std::clamp(start, 0, length());
  end = std::clamp(end, start, length());
  std::string out;
  out.reserve(end - start);
  const int before_gap = std::min(end, gap_start_);
  if (start < before_gap) out.append(data_.get() + start, before_gap - start);
  const int after = std::max(start, gap_start_);
  if (after < end) out.append(data_.get() + after + gap_length_, end - after);
  return out;
}

void EditorBuffer::MoveGap(int pos) {
  pos = std::clamp(pos, 0, length());
  if (pos < gap_start_) {
    // The bytes between pos and the gap move to the back of the gap.
    const int n = gap_start_ - pos;
    std::memmove(data_.get() + pos + gap_length_, data_.get() + pos, n);
  } else if (pos > gap_start_) {
    const int n = pos - gap_start_;
    std::memmove(data_.get() + gap_start_, data_.get() + gap_start_ + gap_length_, n);
  }
  gap_start_ = pos;
}

bool EditorBuffer::Insert(int pos, std::string_view text) {
  const int n = static_cast<int>(text.size());
  if (n > gap_length_) return false;
  if (n == 0) return true;
  MoveGap(pos);
  std::memcpy(data_.get() + gap_start_, text.data(), n);
  gap_start_ += n;
  gap_length_ -= n;
  return true;
}

void EditorBuffer::Erase(int start, int end) {
  start = std::clamp(start, 0, length());
  end = std::clamp(end, start, length());
  if (start == end) return;
  // With the gap at end, pulling its front back to start drops the range without copying it.
  MoveGap(end);
  gap_start_ = start;
  gap_length_ += end - start;
}

}  // namespace tv
