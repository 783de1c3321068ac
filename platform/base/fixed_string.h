#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// A text with a fixed maximum length: longer input is cut to the maximum,
// the way every length-prefixed text of the reader behaves.
template <std::size_t Capacity>
class FixedString {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  FixedString() = default;
  FixedString(std::string_view text) { Assign(text); }  // NOLINT: implicit by design
  FixedString(const char* text) { Assign(text); }       // NOLINT: implicit by design

  FixedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  FixedString& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  void Assign(std::string_view text) { text_.assign(text.substr(0, Capacity)); }
  void Append(std::string_view text) { Assign(text_ + std::string(text)); }
  void Clear() { text_.clear(); }

  const std::string& str() const { return text_; }
  std::string_view view() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: implicit by design
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](std::size_t i) const { return text_[i]; }

  friend bool operator==(const FixedString& a, const FixedString& b) = default;
  friend bool operator==(const FixedString& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const FixedString& a, const char* b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace base
