#include <gtest/gtest.h>

#include <array>

#include "platform/base/byte_io.h"
#include "platform/base/cp437.h"
#include "platform/base/fixed_string.h"
#include "platform/base/text.h"

namespace base {
namespace {

TEST(ByteIo, WritesAndReadsLittleEndianFields) {
  std::array<uint8_t, 12> bytes{};
  ByteWriter w(bytes);
  w.U16(0x1234);
  w.I16(-1);
  w.Text("abc", 5);
  w.U8(7);
  EXPECT_FALSE(w.Failed());
  const std::array<uint8_t, 12> expected = {0x34, 0x12, 0xFF, 0xFF, 3, 'a', 'b', 'c', 0, 0, 7, 0};
  EXPECT_EQ(bytes, expected);

  ByteReader r(bytes);
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.I16(), -1);
  EXPECT_EQ(r.Text(5), "abc");
  EXPECT_EQ(r.U8(), 7);
  EXPECT_FALSE(r.Failed());
}

TEST(ByteIo, OutOfBoundsYieldsZerosAndFails) {
  std::array<uint8_t, 3> bytes = {9, 'x', 'y'};
  ByteReader r(bytes);
  // A length byte above the capacity is read as the capacity.
  EXPECT_EQ(r.Text(2), "xy");
  EXPECT_EQ(r.U16(), 0);
  EXPECT_TRUE(r.Failed());

  ByteWriter w(bytes);
  w.U32(0xAABBCCDD);
  EXPECT_TRUE(w.Failed());
  EXPECT_EQ(bytes[2], 0xBB);
}

TEST(ByteIo, BlockFieldsAtTheEndAreCut) {
  std::array<uint8_t, 4> bytes = {1, 1, 1, 1};
  ByteWriter w(bytes);
  w.U8(9);
  w.Raw("abcd");  // only "abc" fits
  EXPECT_TRUE(w.Failed());
  EXPECT_EQ(w.Offset(), 5u);
  EXPECT_EQ(bytes, (std::array<uint8_t, 4>{9, 'a', 'b', 'c'}));
  ByteWriter z(bytes);
  z.Seek(2);
  z.Zeros(5);
  EXPECT_TRUE(z.Failed());
  EXPECT_EQ(bytes, (std::array<uint8_t, 4>{9, 'a', 0, 0}));

  ByteReader r(bytes);
  r.Skip(1);
  std::array<uint8_t, 5> out;
  out.fill(0xEE);
  r.Bytes(out);  // bytes past the end read as zeros
  EXPECT_TRUE(r.Failed());
  EXPECT_EQ(out, (std::array<uint8_t, 5>{'a', 0, 0, 0, 0}));
  EXPECT_EQ(ByteReader(bytes).Raw(2), std::string("\x09"
                                                  "a"));
}

TEST(Cp437, GlyphsAndUpperCase) {
  EXPECT_EQ(Cp437ToUnicode(0x1B), U'\u2190');  // ESC is drawn, never sent
  EXPECT_EQ(Cp437ToUnicode(0xC9), U'\u2554');
  EXPECT_EQ(Cp437ToUtf8("\xB3"), "\u2502");
  EXPECT_EQ(UnicodeToCp437(U'\u2554'), 0xC9);
  EXPECT_EQ(UnicodeToCp437(U'A'), 'A');
  EXPECT_EQ(Cp437UpperCase('q'), 'Q');
  EXPECT_EQ(Cp437UpperCase(0x81), 0x9A);
  EXPECT_EQ(Cp437UpperCase(0xA0), 0xA0);  // a-acute has no capital in the code page
}

TEST(Text, FixedColumnsAndNumbers) {
  EXPECT_EQ(Fit("abcdef", 4), "abcd");
  EXPECT_EQ(Fit("ab", 4), "ab  ");
  EXPECT_EQ(RightAligned(42, 4), "  42");
  EXPECT_EQ(RightAligned(12345, 4), "12345");
  EXPECT_EQ(UpperAscii("re: \x84x"), "RE: \x84X");
  EXPECT_EQ(TrimBlanks("  two  words "), "two  words");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(Printable(std::string("\x00\x1b[1m\x1f \x7e\x7f\x80\x9b\x9f\xa0\xff", 14)),
            "??[1m? ~????\xa0\xff");
  bool ok = false;
  EXPECT_EQ(ParseDecimal("  017", &ok), 17);
  EXPECT_TRUE(ok);
  ParseDecimal("1x", &ok);
  EXPECT_FALSE(ok);
  ParseDecimal("", &ok);
  EXPECT_FALSE(ok);
  FixedString<3> s("abcdef");
  EXPECT_EQ(s.str(), "abc");
}

}  // namespace
}  // namespace base
