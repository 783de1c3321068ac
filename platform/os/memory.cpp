#include "platform/os/memory.h"

#include <malloc.h>

namespace os {
namespace {

// Set once, before main, by the program's counting allocator if it has one.
int64_t (*installed_count)() = nullptr;

}  // namespace

void UseAllocationCount(int64_t (*count)()) { installed_count = count; }

int64_t BytesInUse() {
  if (installed_count != nullptr) return installed_count();
  struct mallinfo2 info = ::mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace os
