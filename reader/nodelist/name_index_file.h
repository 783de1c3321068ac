#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ftn/nodelist/index_record.h"

namespace nodelist {

// The name index ZOLTNAME.NL opened for reading by record number. A file that
// is missing or cannot be read counts as an index of no records; a partial
// record at the end is not counted.
class NameIndexFile {
 public:
  NameIndexFile() = default;
  ~NameIndexFile() { Close(); }
  NameIndexFile(const NameIndexFile&) = delete;
  NameIndexFile& operator=(const NameIndexFile&) = delete;

  // False when the file cannot be opened or its size cannot be had.
  bool Open(const std::string& path);
  void Close();
  uint32_t Count() const { return count_; }
  // Decodes record `number`; false (record untouched) when it cannot be read.
  bool Read(uint32_t number, IndexRecord& record) const;
  // The raw bytes of up to `count` records from `first` on (fewer at the end
  // of the file), kIndexRecordSize each; none when they cannot be read.
  void ReadBlock(uint32_t first, uint32_t count, std::vector<uint8_t>& bytes) const;

 private:
  bool ReadAt(uint64_t offset, uint8_t* bytes, std::size_t size) const;

  int fd_ = -1;
  uint32_t count_ = 0;
};

}  // namespace nodelist
