#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ftn/common/reporter.h"

namespace hudson {

// Error codes of the base's streams, shown in their error boxes.
inline constexpr int kStreamAccessError = -1;
inline constexpr int kStreamOpenError = -2;
inline constexpr int kStreamReadError = -3;
inline constexpr int kStreamWriteError = -4;

// The text of a stream's error box: two centred lines, the title naming the
// file and "[code: c info: i]".
std::string StreamErrorText(std::string_view title, int code, int info);

// A file of the base opened for reading and writing, addressed in bytes. It
// is never created: a base file that does not exist stays unopened, and every
// later access fails with the operating system's error (EBADF). A file that
// may be read but not written (a read-only mount, an immutable file, no
// write permission) is opened for reading only, and ReadOnly() says so.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile() { Close(); }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // 0, or the errno of the failed open.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool ReadOnly() const { return read_only_; }

  // The file's size in bytes; -1 with *error set when it cannot be had.
  int64_t SizeInBytes(int* error) const;
  // Reads out.size() bytes at `offset`; true when all of them arrived. On
  // false, *error is the errno, or 0 when the file ended first (*got tells
  // how many bytes were read before that).
  bool ReadAt(uint64_t offset, std::span<uint8_t> out, std::size_t* got, int* error) const;
  bool WriteAt(uint64_t offset, std::span<const uint8_t> in, int* error) const;
  // Cuts the file to `bytes`, to undo an append that failed half-way.
  bool Truncate(uint64_t bytes, int* error) const;

  // Read system calls made on this file since it was constructed (across
  // Close and Open), for the benchmarks' counts.
  uint64_t ReadCalls() const { return read_calls_; }

 private:
  int fd_ = -1;
  bool read_only_ = false;
  mutable uint64_t read_calls_ = 0;
};

// A base file whose unit is one record of a fixed size. Position, size,
// seek, read and write count in records. An error shows one box through the
// reporter and is then forgotten, so that the next operation is tried again;
// a failed read leaves its buffer all zero, a failed write writes nothing.
// Either way the position moves past the records asked for.
class RecordStream {
 public:
  // `title` is the box's first line, e.g. "Stream error on MSGHDR.BBS".
  RecordStream(ftn::Reporter& reporter, std::string title, std::size_t record_size);

  // Opens an existing file; reports code -2 when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  bool ReadOnly() const { return file_.ReadOnly(); }

  uint32_t Position() const { return position_; }
  // Whole records in the file (a partial record at the end is not counted);
  // 0 and a box with code -1 when the size cannot be had.
  uint32_t Size();
  void Seek(uint32_t record) { position_ = record; }
  // Reads `count` records into `out` (at least count * record size bytes).
  // Reading past the end of the file is a read error with info 0.
  bool Read(std::span<uint8_t> out, uint32_t count);
  // Writes `count` records at the position; at the end the file grows.
  // A write that would leave a gap after the end is refused as a write
  // error with info 0, so that the file never fills with undefined records.
  bool Write(std::span<const uint8_t> in, uint32_t count);
  // Reads up to `count` records from record `first` into `out` in one go,
  // without a box and without moving the position: the whole records that
  // arrived, fewer when the file ends or fails first. Callers read the rest
  // one record at a time with Read, which shows the box of the record that
  // fails.
  uint32_t ReadBlock(uint32_t first, std::span<uint8_t> out, uint32_t count);
  // Cuts the file back to `records` whole records (the undo of an append
  // that failed half-way); a failure is reported as a write error.
  bool Truncate(uint32_t records);

  std::size_t RecordSize() const { return record_size_; }
  uint64_t ReadCalls() const { return file_.ReadCalls(); }

 private:
  void Report(int code, int info);

  ftn::Reporter& reporter_;
  std::string title_;
  std::size_t record_size_;
  RecordFile file_;
  uint32_t position_ = 0;
};

}  // namespace hudson
