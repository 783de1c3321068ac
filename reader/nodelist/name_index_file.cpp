/*
 * Reads fixed-size records from a file by number through one descriptor. Open comes first and sets
 * the record count; Read and ReadBlock check their numbers against it, turn them into byte offsets
 * and fetch through ReadAt. That uses pread, so no file position is carried from one call to the
 * next.
 */
#include "reader/nodelist/name_index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace nodelist {

bool NameIndexFile::Open(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return false;
  }
  // The division drops a partial tail: a file one byte short of three records counts two.
  const uint64_t records = static_cast<uint64_t>(info.st_size) / kIndexRecordSize;
  count_ = static_cast<uint32_t>(std::min<uint64_t>(records, UINT32_MAX));
  return true;
}

void NameIndexFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  count_ = 0;
}

bool NameIndexFile::ReadAt(uint64_t offset, uint8_t* bytes, std::size_t size) const {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd_, bytes + got, size - got, static_cast<off_t>(offset + got));
    // pread gives 0 at the end of the file, so a file cut short after Open fails here instead of
    // looping forever.
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

bool NameIndexFile::Read(uint32_t number, IndexRecord& record) const {
  if (fd_ < 0 || number >= count_) return false;
  std::array<uint8_t, kIndexRecordSize> bytes;
  if (!ReadAt(uint64_t{number} * kIndexRecordSize, bytes.data(), bytes.size())) return false;
  record = DecodeIndexRecord(bytes);
  return true;
}

void NameIndexFile::ReadBlock(uint32_t first, uint32_t count, std::vector<uint8_t>& bytes) const {
  bytes.clear();
  if (fd_ < 0 || first >= count_) return;
  // The subtraction cannot wrap, as first is below count_ here.
  count = std::min(count, count_ - first);
  bytes.resize(std::size_t{count} * kIndexRecordSize);
  if (!ReadAt(uint64_t{first} * kIndexRecordSize, bytes.data(), bytes.size())) bytes.clear();
}

}  // namespace nodelist
