#pragma once

#include <cstdint>
#include <string_view>

namespace os {

// Free and total bytes of a file system; -1 for a figure that cannot be
// determined (a DOS program got -1 from the same call on failure).
struct DiskSpace {
  int64_t free_bytes = -1;
  int64_t total_bytes = -1;
};

// The file system holding `path` (by default the current directory). Free
// space is what an ordinary user may still fill, not counting the blocks
// reserved for the superuser.
DiskSpace DiskSpaceOf(std::string_view path = ".");

}  // namespace os
