#pragma once

// A fixed block of bytes for file transfers that starts on a page boundary.
// The system copies a read into such a block several times faster on some
// processors than into one 16 bytes off a 32-byte boundary, which is what
// the general allocator gives a large block. The block is taken from the
// system and given back to it when released, so that the buffer of a closed
// file leaves the process's memory at once.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace nodelist {

class AlignedBuffer {
 public:
  static constexpr std::size_t kAlignment = 64;  // at least; a page in fact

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
