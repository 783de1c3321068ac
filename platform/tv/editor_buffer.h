#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tv {

// The text of an editor in a buffer of fixed capacity with a gap: the text
// before the gap sits at the front of the buffer, the text after it at the
// back, so that an insertion or deletion at the gap moves no other byte.
// Positions count text bytes only (0 .. length()); the gap is invisible.
class EditorBuffer {
 public:
  // A buffer that cannot be allocated has capacity 0.
  explicit EditorBuffer(int capacity);

  int capacity() const { return capacity_; }
  int length() const { return capacity_ - gap_length_; }
  int gap() const { return gap_start_; }
  // The byte at `pos`; 0 outside the text.
  char At(int pos) const {
    if (pos < 0 || pos >= length()) return 0;
    return pos < gap_start_ ? data_[pos] : data_[pos + gap_length_];
  }
  std::string Slice(int start, int end) const;
  std::string Text() const { return Slice(0, length()); }

  // Moves the gap to `pos` (clamped to the text).
  void MoveGap(int pos);
  // Inserts at `pos`; false, changing nothing, when the text would not fit.
  [[nodiscard]] bool Insert(int pos, std::string_view text);
  // Deletes [start, end), clamped to the text.
  void Erase(int start, int end);

 private:
  std::unique_ptr<char[]> data_;
  int capacity_;
  int gap_start_ = 0;
  int gap_length_;
};

}  // namespace tv
