/*
 * Checks the block splitter through one helper that turns its result into strings and verifies the
 * zero padding on the way. A table pins exact results around the 255-byte limit. A longer
 * generated text then checks that joining the blocks gives back the input without its line feeds.
 */
#include "ftn/hudson/text_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hudson {
namespace {

std::vector<std::string> Blocks(const std::string& file) {
  std::vector<std::string> out;
  // The span is built from the string's size, not up to its first NUL, so the case with a NUL byte
  // reaches the splitter whole.
  for (const TextBlock& b :
       BuildTextBlocks({reinterpret_cast<const uint8_t*>(file.data()), file.size()})) {
    out.push_back(b.str());
    // Unused character bytes are zero.
    for (std::size_t i = b.length; i < TextBlock::kCapacity; ++i) EXPECT_EQ(b.bytes[i], 0);
  }
  return out;
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(BuildTextBlocks, Cases) {
  const std::string a254 = Repeat('a', 254);
  const std::string a255 = Repeat('a', 255);
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> blocks;
  } cases[] = {
      {"empty file", "", {}},
      {"one character", "x", {"x"}},
      {"exactly 255 bytes", a255, {a255}},
      {"256 bytes", a255 + "b", {a255, "b"}},
      {"510 bytes", a255 + a255, {a255, a255}},
      {"CR LF line ends", "one\r\ntwo\r\n", {"one\rtwo\r"}},
      {"CR at 255, LF at 256", a254 + "\r\nb", {a254 + "\r", "b"}},
      {"LF at 255, CR before it",
       Repeat('a', 253) + "\r\n" + "bc",
       {Repeat('a', 253) + "\rb", "c"}},
      {"LF topped up after a full read",
       Repeat('a', 250) + "\n\n\n\n\n" + "bcdefgh",
       {Repeat('a', 250) + "bcdef", "gh"}},
      // Once 255 characters are kept, the bytes left start a new block even
      // when they are only line feeds: that block is empty.
      {"full block then a lone LF", a255 + "\n", {a255, ""}},
      {"only line feeds", "\n\n\n", {""}},
      {"0x8D and NUL kept", std::string("a\x8D\0b", 4), {std::string("a\x8D\0b", 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Blocks(c.file), c.blocks);
  }
}

TEST(BuildTextBlocks, NoLineFeedSurvivesAnyBoundary) {
  std::string file;
  // Lines of 8, 9 and 10 bytes make the line feeds fall at shifting places relative to the block
  // ends.
  for (int i = 0; i < 300; ++i) file += "line " + std::to_string(i) + "\r\n";
  std::string joined;
  for (const std::string& b : Blocks(file)) {
    EXPECT_EQ(b.find('\n'), std::string::npos);
    joined += b;
  }
  std::string expected;
  for (char c : file) {
    if (c != '\n') expected += c;
  }
  EXPECT_EQ(joined, expected);
  std::vector<std::string> blocks = Blocks(file);
  // The last block may be short and is left out: the 2590 characters kept here give ten full
  // blocks and one of 40. Writing i + 1 on the left also avoids wrapping below zero for an empty
  // list.
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) EXPECT_EQ(blocks[i].size(), 255u);
}

}  // namespace
}  // namespace hudson
