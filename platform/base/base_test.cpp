/*
 * Pins the results of the byte, code page, UTF-8 and text helpers with literal inputs. The byte
 * tests compare a small array whole, then read it back or run past its end, so reader and writer
 * must agree on field sizes and on what a failure leaves behind. The text tests fix what is cut,
 * padded, replaced or rejected. Each test builds its own data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/base/byte_io.h"
#include "platform/base/cp437.h"
#include "platform/base/fixed_string.h"
#include "platform/base/text.h"
#include "platform/base/utf8.h"

namespace base {
namespace {

TEST(ByteIo, WritesAndReadsLittleEndianFields) {
  std::array<uint8_t, 12> bytes{};
  ByteWriter w(bytes);
  w.U16(0x1234);
  w.I16(-1);
  // Takes six bytes, the length 3, three letters and two zeros, so the 7 lands at index 10 and
  // index 11 keeps the zero of the array's initialisation.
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
  // The low byte goes first: DD, CC and BB fill the three bytes and AA is dropped, so a failed
  // write still leaves its earlier bytes in the array.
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
  // The offset counts the dropped byte too: 1 + 4 = 5 in an array of four.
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
  // A filler other than zero shows that Bytes writes the whole output, including the part with no
  // source bytes.
  out.fill(0xEE);
  r.Bytes(out);  // bytes past the end read as zeros
  EXPECT_TRUE(r.Failed());
  EXPECT_EQ(out, (std::array<uint8_t, 5>{'a', 0, 0, 0, 0}));
  // The literal is split because a hex escape takes every hex digit after it: \x09a would be the
  // single byte 9Ah.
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

TEST(Utf8, DecodesWholeSequencesOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<base::Utf8Char> expected;
  };
  // F4 90 80 80 would decode to 110000h, the first code above the limit, and C0 80 to zero, which
  // has a one-byte form.
  const Case cases[] = {
      {"ASCII", "A", base::Utf8Char{U'A', 1}},
      {"two bytes", "\xC3\xBC", base::Utf8Char{0xFC, 2}},
      {"three bytes", "\xE2\x96\x91", base::Utf8Char{0x2591, 3}},
      {"four bytes", "\xF0\x9F\x98\x80", base::Utf8Char{0x1F600, 4}},
      {"lone continuation byte", "\x80", std::nullopt},
      {"overlong two bytes", "\xC0\x80", std::nullopt},
      {"overlong three bytes", "\xE0\x80\x80", std::nullopt},
      {"above 10FFFFh", "\xF4\x90\x80\x80", std::nullopt},
      {"cut short", "\xE2\x96", std::nullopt},
      {"broken continuation", "\xC3" "A", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<base::Utf8Char> got = base::DecodeUtf8At(c.text, 0);
    // ASSERT leaves the test on a mismatch, so c.expected is known to hold a value when it is
    // dereferenced below.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(got->code, c.expected->code);
      EXPECT_EQ(got->length, c.expected->length);
    }
  }
  EXPECT_FALSE(base::DecodeUtf8At("A", 1));  // past the end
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
  const std::string cp437("\x00\x1b[\x7f \x80\x9b\xc4\xff~", 10);
  // 80h and 9Bh become two-byte characters here, while Printable turns both into question marks.
  EXPECT_EQ(PrintableCp437(cp437, true), "??[? \xC3\x87\xC2\xA2\xE2\x94\x80\xC2\xA0~");
  EXPECT_EQ(PrintableCp437(cp437, false), Printable(cp437));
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


TEST(SplitWords, RunsBetweenSeparatorsWithoutEmptyOnes) {
  using Words = std::vector<std::string_view>;
  EXPECT_EQ(SplitWords(""), Words{});
  EXPECT_EQ(SplitWords("  \t "), Words{});
  EXPECT_EQ(SplitWords("LOCAL.CHAT  2:280/1\t280/2 "), (Words{"LOCAL.CHAT", "2:280/1", "280/2"}));
  EXPECT_EQ(SplitWords("a.txt,b.txt  c", " ,"), (Words{"a.txt", "b.txt", "c"}));
  EXPECT_EQ(SplitWords(",x,", " ,"), Words{"x"});
}

}  // namespace
}  // namespace base
