#pragma once

// A fixed block of bytes for file transfers that starts on a 64-byte
// boundary. The system copies a read into such a block several times faster
// on some processors than into one 16 bytes off a 32-byte boundary, which is
// what the general allocator gives a large block.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace nodelist {

class AlignedBuffer {
 public:
  static constexpr std::size_t kAlignment = 64;

  AlignedBuffer() = default;
  explicit AlignedBuffer(std::size_t size) { Reset(size); }

  // Holds `size` bytes of no defined value, or nothing when `size` is 0.
  void Reset(std::size_t size) {
    data_.reset();
    size_ = 0;
    if (size == 0) return;
    const std::size_t rounded = (size + kAlignment - 1) / kAlignment * kAlignment;
    data_.reset(static_cast<uint8_t*>(std::aligned_alloc(kAlignment, rounded)));
    if (data_) size_ = size;
  }
  uint8_t* data() { return data_.get(); }
  const uint8_t* data() const { return data_.get(); }
  std::size_t size() const { return size_; }

 private:
  struct Free {
    void operator()(uint8_t* block) const { std::free(block); }
  };
  std::unique_ptr<uint8_t[], Free> data_;
  std::size_t size_ = 0;
};

}  // namespace nodelist
