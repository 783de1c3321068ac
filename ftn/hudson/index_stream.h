#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ftn/common/reporter.h"
#include "ftn/hudson/base_records.h"
#include "ftn/hudson/record_stream.h"

namespace hudson {

// Records the memory copy of MSGIDX.BBS holds at most.
inline constexpr uint32_t kMaxIndexRecords = 16384;
// Bytes the index file's write buffer holds.
inline constexpr std::size_t kIndexWriteBufferSize = 2048;

// The stream over MSGIDX.BBS. The file's whole records are copied into
// memory at Open; reads, position, size and seek work on that copy. A write
// goes to the file at the same position through a write buffer (flushed when
// it is full, when a write does not follow on from the buffered bytes, by
// Flush and at Close) and then to the memory copy. The buffer only batches
// the records of one change: its owner flushes before the change returns.
//
// Errors of the file side are reported as "Physical stream error on
// MSGIDX.BBS", errors of the memory copy as "Stream error on MSGIDX.BBS";
// both are forgotten once shown.
class IndexStream {
 public:
  explicit IndexStream(ftn::Reporter& reporter);
  ~IndexStream();
  IndexStream(const IndexStream&) = delete;
  IndexStream& operator=(const IndexStream&) = delete;

  // Opens the file and loads it: chunks of 100 records while at least 100
  // remain, then of 10, then single records. Loading stops at the first
  // chunk that cannot be read. A file of more than kMaxIndexRecords records
  // loads its first kMaxIndexRecords (FileRecords() tells; the owner says
  // so to the user).
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  bool ReadOnly() const { return file_.ReadOnly(); }

  uint32_t Position() const { return position_; }
  uint32_t Size() const { return static_cast<uint32_t>(memory_.size() / kIndexRecordSize); }
  void Seek(uint32_t record) { position_ = record; }
  bool Read(std::span<uint8_t> out, uint32_t count);
  // A write that the memory copy cannot take (past kMaxIndexRecords, leaving
  // a gap after its end, or beyond the end of a file that was not loaded
  // whole) is reported and writes nothing anywhere, so that file and memory
  // copy never disagree.
  bool Write(std::span<const uint8_t> in, uint32_t count);
  // Writes the buffered records to the file now; false (after the box) when
  // that failed.
  bool Flush();
  // Drops the records from `records` on, in memory and in the file: the
  // undo of an append that failed half-way.
  bool Truncate(uint32_t records);

  // Whole records the file held when it was loaded; more than Size() when
  // it was too long to load whole.
  uint32_t FileRecords() const { return file_records_; }
  uint64_t ReadCalls() const { return file_.ReadCalls(); }

 private:
  void ReportFile(int code, int info);
  void ReportMemory(int code, int info);

  ftn::Reporter& reporter_;
  RecordFile file_;
  std::vector<uint8_t> memory_;
  uint32_t position_ = 0;
  uint32_t file_records_ = 0;
  // Bytes waiting to be written at pending_offset_ of the file.
  std::vector<uint8_t> pending_;
  uint64_t pending_offset_ = 0;
};

}  // namespace hudson
