#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The data record of a memo: the text length as a 16-bit little-endian
// number, then the memo's whole buffer, the text first and zeros after it.
// A memo of buffer size N has a record of N + 2 bytes.
class MemoData {
 public:
  MemoData() : bytes_(2, 0) {}
  // The record of a memo of `buffer_size` holding `text` (cut to the buffer).
  static MemoData FromText(std::string_view text, int buffer_size);
  // The same for the UTF-8 text of a memo that holds any character
  // (Editor::SetUtf8): a text too long is cut between two characters.
  static MemoData FromUtf8Text(std::string_view text, int buffer_size);
  // A record as stored elsewhere; at least the two length bytes are kept.
  static MemoData FromBytes(std::vector<uint8_t> bytes);

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  int buffer_size() const { return static_cast<int>(bytes_.size()) - 2; }
  // The stored length, no more than the buffer holds.
  int length() const;
  std::string Text() const;

  friend bool operator==(const MemoData&, const MemoData&) = default;

 private:
  explicit MemoData(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::vector<uint8_t> bytes_;
};

}  // namespace tv
