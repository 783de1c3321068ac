/*
 * Turns the block counts of statvfs into bytes, leaving both figures at -1 when the call fails.
 */
#include "platform/os/disk_space.h"

#include <sys/statvfs.h>

#include <string>

namespace os {

DiskSpace DiskSpaceOf(std::string_view path) {
  DiskSpace space;
  struct statvfs st;
  if (::statvfs(std::string(path).c_str(), &st) != 0) return space;
  const uint64_t unit = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
  constexpr uint64_t kMax = static_cast<uint64_t>(INT64_MAX);
  auto bytes = [&](uint64_t blocks) {
    // Dividing the limit avoids a wrapped product; larger sizes are held at INT64_MAX.
    return unit != 0 && blocks > kMax / unit ? INT64_MAX : static_cast<int64_t>(blocks * unit);
  };
  space.free_bytes = bytes(st.f_bavail);
  space.total_bytes = bytes(st.f_blocks);
  return space;
}

}  // namespace os
