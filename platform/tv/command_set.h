/*
 * Keeps one bit per command number in a fixed bitset; attempts to change numbers from 256 up are
 * silently dropped.
 */
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tv {

// Which commands 0..255 are enabled. Numbers above 255 cannot be disabled
// and always test as enabled.
class CommandSet {
 public:
  static constexpr int kSize = 256;

  CommandSet() = default;
  CommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) Enable(c);
  }
  static CommandSet All() {
    CommandSet s;
    s.bits_.set();
    return s;
  }

  // The range test must come first, because bitset::test throws for a position past the end.
  bool Has(uint16_t command) const { return command >= kSize || bits_.test(command); }
  void Enable(uint16_t command) {
    if (command < kSize) bits_.set(command);
  }
  void Disable(uint16_t command) {
    if (command < kSize) bits_.reset(command);
  }
  // Enables first..last inclusive.
  void EnableRange(uint16_t first, uint16_t last) {
    // Clipped at 255: the range 250 to 300 sets 250 to 255, and a first above last sets nothing.
    for (int c = first; c <= last && c < kSize; ++c) bits_.set(c);
  }
  void Enable(const CommandSet& other) { bits_ |= other.bits_; }
  void Disable(const CommandSet& other) { bits_ &= ~other.bits_; }
  bool Empty() const { return bits_.none(); }

  friend bool operator==(const CommandSet&, const CommandSet&) = default;

 private:
  std::bitset<kSize> bits_;
};

}  // namespace tv
