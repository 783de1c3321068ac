// The reader's own accounting of its heap: every operator new and delete of
// the program goes through here and keeps the count of bytes in use, which
// the heap figure shows and the report at exit compares with the start.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/os/memory.h"

namespace {

std::atomic<int64_t> bytes_in_use{0};

// Each block carries its size in a header of `header` bytes in front of it;
// the header is at least the fundamental alignment and a multiple of the
// block's alignment, so that the block keeps its alignment.
std::size_t HeaderFor(std::size_t alignment) {
  return alignment > alignof(std::max_align_t) ? alignment : alignof(std::max_align_t);
}

void* Allocate(std::size_t size, std::size_t alignment) {
  const std::size_t header = HeaderFor(alignment);
  void* base = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    base = std::malloc(size + header);
  } else {
    const std::size_t total = (size + header + alignment - 1) / alignment * alignment;
    base = std::aligned_alloc(alignment, total);
  }
  if (base == nullptr) return nullptr;
  *static_cast<std::size_t*>(base) = size;
  bytes_in_use.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
  return static_cast<char*>(base) + header;
}

void Release(void* block, std::size_t alignment) {
  if (block == nullptr) return;
  char* base = static_cast<char*>(block) - HeaderFor(alignment);
  bytes_in_use.fetch_sub(static_cast<int64_t>(*reinterpret_cast<std::size_t*>(base)),
                         std::memory_order_relaxed);
  std::free(base);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* block = Allocate(size == 0 ? 1 : size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

const bool installed = [] {
  os::UseAllocationCount([] { return bytes_in_use.load(std::memory_order_relaxed); });
  return true;
}();

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size == 0 ? 1 : size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size == 0 ? 1 : size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}

void operator delete(void* block) noexcept { Release(block, kPlain); }
void operator delete[](void* block) noexcept { Release(block, kPlain); }
void operator delete(void* block, std::size_t) noexcept { Release(block, kPlain); }
void operator delete[](void* block, std::size_t) noexcept { Release(block, kPlain); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block, kPlain); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block, kPlain); }
void operator delete(void* block, std::align_val_t a) noexcept {
  Release(block, static_cast<std::size_t>(a));
}
void operator delete[](void* block, std::align_val_t a) noexcept {
  Release(block, static_cast<std::size_t>(a));
}
void operator delete(void* block, std::size_t, std::align_val_t a) noexcept {
  Release(block, static_cast<std::size_t>(a));
}
void operator delete[](void* block, std::size_t, std::align_val_t a) noexcept {
  Release(block, static_cast<std::size_t>(a));
}
