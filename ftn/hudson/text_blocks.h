#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ftn/hudson/base_records.h"

namespace hudson {

// The text blocks that one source file of a message gives, built the way the
// base's writer always has: take up to 255 bytes, drop the line feeds among
// them, then top the block up byte by byte (dropping line feeds) until it
// holds 255 characters or the file ends. Every block but the file's last is
// full; unused character bytes are zero. A file that still has bytes left
// always gives one more block, even if they are all line feeds (that block is
// empty). An empty file gives no block.
std::vector<TextBlock> BuildTextBlocks(std::span<const uint8_t> file);

}  // namespace hudson
