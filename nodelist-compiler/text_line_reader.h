#pragma once

// Reads a text file line by line the way DOS programs read text: a line ends
// with LF or CR LF, the text ends at the first 1Ah byte (the end-of-file
// mark) or at the end of the file, and a line is kept to its first
// kMaxLineLength characters (the rest of it is skipped). A last line without
// a line end is a line unless it is empty.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nodelist-compiler/buffered_file.h"
#include "platform/base/status.h"

namespace nodelist {

class TextLineReader {
 public:
  static constexpr std::size_t kMaxLineLength = 255;

  explicit TextLineReader(std::size_t buffer_size = 1 << 20);

  [[nodiscard]] base::Status Open(const std::string& path);
  // The next line, valid until the next call: true with `*line` set, false at
  // the end of the text.
  [[nodiscard]] base::Result<bool> Next(std::string_view* line);
  void Close();

 private:
  base::Status Refill();
  bool Emit(const char* start, std::size_t length, bool last, std::string_view* line);

  int fd_ = -1;
  std::string path_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool file_ended_ = false;
  bool text_ended_ = false;
  // The start of a line longer than the buffer holds while its rest is skipped.
  std::string long_line_;
  std::string held_line_;  // an overlong line's start as last returned
};

}  // namespace nodelist
