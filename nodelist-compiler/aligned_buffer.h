#pragma once

// A fixed block of bytes for file transfers that starts on a page boundary.
// The system copies a read several times slower on some processors when the
// destination lies a few bytes after the source's place within a page (the
// copy's loads then seem to wait for its own stores), and the general
// allocator puts a large block 16 bytes after a page boundary. Read at file
// offsets on page boundaries, this block has source and destination at the
// same place. It is taken from the system and given back to it when
// released, so that the buffer of a closed file leaves the process's memory
// at once.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace nodelist {

class AlignedBuffer {
 public:
  AlignedBuffer() = default;
  explicit AlignedBuffer(std::size_t size) { Reset(size); }
  ~AlignedBuffer() { Reset(0); }
  AlignedBuffer(const AlignedBuffer&) = delete;
  AlignedBuffer& operator=(const AlignedBuffer&) = delete;

  // Holds `size` bytes of no defined value, or nothing when `size` is 0 or
  // the system has no memory for it.
  void Reset(std::size_t size) {
    if (data_ != nullptr) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
    if (size == 0) return;
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return;
    data_ = static_cast<uint8_t*>(block);
    size_ = size;
  }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace nodelist
