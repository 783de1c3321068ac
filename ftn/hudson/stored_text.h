#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hudson {

// A text field of capacity N as the base stores it: a length byte and N
// character bytes, of which only the first `length` are meaningful. The
// bytes beyond the length are kept as they were read, so that a record that
// is read, changed and written back keeps every byte it did not change.
template <std::size_t N>
struct StoredText {
  static constexpr std::size_t kCapacity = N;

  uint8_t length = 0;
  std::array<char, N> bytes{};

  // The meaningful characters; a length byte above the capacity is read as
  // the capacity.
  std::string_view view() const {
    return std::string_view(bytes.data(), std::min<std::size_t>(length, N));
  }
  std::string str() const { return std::string(view()); }

  // Assigns a text the way a length-prefixed string is assigned: the text,
  // cut to the capacity, over the first bytes; the bytes after it unchanged.
  void Set(std::string_view text) {
    std::size_t n = std::min(text.size(), N);
    std::copy_n(text.data(), n, bytes.begin());
    length = static_cast<uint8_t>(n);
  }

  friend bool operator==(const StoredText&, const StoredText&) = default;
};

}  // namespace hudson
