#pragma once

#include <string>

#include "ftn/hudson/base_records.h"
#include "ftn/hudson/record_stream.h"

namespace hudson {

// The stream over MSGINFO.BBS. It always reads and writes the whole record
// at offset 0, and it reports nothing: once an operation fails its error
// stays set until Close, later reads give zeros and later writes are
// skipped. The base's in-memory copy of the record goes on being used.
class InfoStream {
 public:
  void Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  bool ReadOnly() const { return file_.ReadOnly(); }
  bool Failed() const { return failed_; }
  uint64_t ReadCalls() const { return file_.ReadCalls(); }

  // The record at offset 0. A file shorter than the record gives the bytes
  // that are there and zeros for the rest, and sets the error.
  MessageBaseInfo Read();
  void Write(const MessageBaseInfo& info);

 private:
  RecordFile file_;
  bool failed_ = false;
};

}  // namespace hudson
