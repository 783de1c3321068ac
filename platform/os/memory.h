#pragma once

#include <cstdint>

namespace os {

// Bytes the program has allocated and not yet given back. The reader's heap
// figure and its lost-memory report at exit are built on it. A program that
// counts its own allocations installs that count with UseAllocationCount;
// otherwise it is the C allocator's figure, which also counts freed blocks
// the allocator keeps cached for reuse.
int64_t BytesInUse();
void UseAllocationCount(int64_t (*count)());

}  // namespace os
