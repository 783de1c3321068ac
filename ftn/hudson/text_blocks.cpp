/*
 * Cuts a file's bytes into blocks without line feeds, in one forward pass where each turn of the
 * outer loop consumes at least one byte.
 */
#include "ftn/hudson/text_blocks.h"

#include <algorithm>

namespace hudson {
namespace {

constexpr uint8_t kLineFeed = 0x0A;

}  // namespace

std::vector<TextBlock> BuildTextBlocks(std::span<const uint8_t> file) {
  constexpr std::size_t kCapacity = TextBlock::kCapacity;
  std::vector<TextBlock> blocks;
  std::size_t pos = 0;
  while (pos < file.size()) {
    TextBlock block;  // all zero
    std::size_t kept = 0;
    std::size_t take = std::min(kCapacity, file.size() - pos);
    for (std::size_t i = 0; i < take; ++i) {
      uint8_t b = file[pos + i];
      if (b != kLineFeed) block.bytes[kept++] = static_cast<char>(b);
    }
    pos += take;
    // After 250 letters and five line feeds, kept is 250 here, so five more characters are pulled
    // in one at a time.
    while (kept < kCapacity && pos < file.size()) {
      uint8_t b = file[pos++];
      if (b != kLineFeed) block.bytes[kept++] = static_cast<char>(b);
    }
    block.length = static_cast<uint8_t>(kept);
    blocks.push_back(block);
  }
  return blocks;
}

}  // namespace hudson
