#pragma once

// Sequential, buffered reading and writing of the compiler's files. Every
// failure is a base::Status whose code is a DOS run-time error number (2 file
// not found, 3 path not found, 4 too many open files, 5 access denied, 100
// read fault, 101 write fault), the program's exit code, and whose text names
// the file and the operating system's reason.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "nodelist-compiler/aligned_buffer.h"
#include "platform/base/status.h"

namespace nodelist {

inline constexpr int kRunTimeFileNotFound = 2;
inline constexpr int kRunTimePathNotFound = 3;
inline constexpr int kRunTimeTooManyFiles = 4;
inline constexpr int kRunTimeAccessDenied = 5;
inline constexpr int kRunTimeReadFault = 100;
inline constexpr int kRunTimeWriteFault = 101;

// The status for a failed open, create or delete of `path` with errno `error`.
base::Status FileError(const std::string& path, int error, int fallback_code);

class BufferedWriter {
 public:
  static constexpr std::size_t kBufferSize = 1 << 20;

  BufferedWriter() = default;
  ~BufferedWriter();  // flushes and closes; errors are then lost, so call Close
  BufferedWriter(const BufferedWriter&) = delete;
  BufferedWriter& operator=(const BufferedWriter&) = delete;

  // Creates `path` anew (replacing an older file).
  [[nodiscard]] base::Status Create(const std::string& path);
  // Writes a record (through the buffer; its size is fixed, so that the
  // copy needs no call).
  template <std::size_t N>
  [[nodiscard]] base::Status Write(const std::array<uint8_t, N>& bytes) {
    if (buffer_.size() - used_ < N) return WriteSlow(bytes);
    std::memcpy(buffer_.data() + used_, bytes.data(), N);
    used_ += N;
    return base::Status::Ok();
  }
  [[nodiscard]] base::Status Close();

 private:
  base::Status WriteSlow(std::span<const uint8_t> bytes);
  base::Status Flush();

  int fd_ = -1;
  std::string path_;
  AlignedBuffer buffer_;
  std::size_t used_ = 0;
};

class BufferedReader {
 public:
  static constexpr std::size_t kBufferSize = 1 << 20;

  BufferedReader() = default;
  ~BufferedReader();
  BufferedReader(const BufferedReader&) = delete;
  BufferedReader& operator=(const BufferedReader&) = delete;

  [[nodiscard]] base::Status Open(const std::string& path);
  // The next `size` bytes of the file where they are, valid until the next
  // read: *record is null at the end of the file; a file that ends inside a
  // record is a read fault.
  [[nodiscard]] base::Status NextRecord(std::size_t size, const uint8_t** record) {
    if (end_ - begin_ < size) return NextRecordSlow(size, record);
    *record = buffer_.data() + begin_;
    begin_ += size;
    return base::Status::Ok();
  }
  void Close();

 private:
  base::Status Fill();
  // Up to `bytes.size()` bytes; 0 at the end of the file.
  base::Result<std::size_t> ReadSome(std::span<uint8_t> bytes);
  // Fills `record`: true when filled, false at the end of the file.
  base::Result<bool> ReadRecordSlow(std::span<uint8_t> record);
  base::Status NextRecordSlow(std::size_t size, const uint8_t** record);

  int fd_ = -1;
  std::string path_;
  AlignedBuffer buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  std::vector<uint8_t> straddling_;  // a record that NextRecord found across two fills
};

}  // namespace nodelist
