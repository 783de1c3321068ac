#pragma once

#include <cstdint>

namespace os {

// Bytes the allocator has handed out and not yet taken back. The reader's
// heap figure and its lost-memory report at exit are built on it.
int64_t BytesInUse();

}  // namespace os
