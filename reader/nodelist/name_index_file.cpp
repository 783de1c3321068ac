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
  const uint64_t records = static_cast<uint64_t>(info.st_size) / kIndexRecordSize;
  count_ = static_cast<uint32_t>(std::min<uint64_t>(records, UINT32_MAX));
  return true;
}

void NameIndexFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  count_ = 0;
}

bool NameIndexFile::Read(uint32_t number, IndexRecord& record) const {
  if (fd_ < 0 || number >= count_) return false;
  std::array<uint8_t, kIndexRecordSize> bytes;
  const off_t offset = static_cast<off_t>(number) * static_cast<off_t>(kIndexRecordSize);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, offset + got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  record = DecodeIndexRecord(bytes);
  return true;
}

}  // namespace nodelist
