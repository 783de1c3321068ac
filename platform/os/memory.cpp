#include "platform/os/memory.h"

#include <malloc.h>

namespace os {

int64_t BytesInUse() {
  struct mallinfo2 info = ::mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace os
