/*
 * Checks the fast paths for decoding and measuring against the slower general ones: ColumnsOf
 * against the width table, and CharacterDecoder against the converter. ValidUtf8Columns is checked
 * against fixed counts.
 */
#include "reader/echo/shown_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "ftn/charset/converter.h"
#include "platform/tv/terminal/char_width.h"

namespace echo {
namespace {

TEST(ColumnsOf, AgreesWithTheWidthTable) {
  const tv::KindLookup kind_of;
  // The range takes in both shortcut ranges of ColumnsOf and the characters around them, so a
  // wrong bound would show up here.
  for (char32_t c = 0; c < 0x3000; ++c) {
    ASSERT_EQ(ColumnsOf(c, kind_of), tv::CodePointWidth(c)) << std::hex << uint32_t(c);
  }
}

TEST(CharacterDecoder, DecodesAsTheConverterDoes) {
  struct Case {
    charset::Charset set;
    std::string bytes;
  };
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  const Case cases[] = {
      {charset::Charset::kCp866, every_byte},
      {charset::Charset::kCp1252, every_byte},
      {charset::Charset::kKoi8R, every_byte},
      {charset::Charset::kUtf8, every_byte},
      // Whole, broken and cut sequences, an overlong form, a surrogate.
      {charset::Charset::kUtf8,
       "a\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80|\xE2\x82|\xC0\xAF|"
       "\xED\xA0\x80|\xF4\x90\x80\x80|\xD0"},
  };
  charset::Converter converter;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.set));
    const CharacterDecoder decoder(c.set);
    std::u32string decoded;
    EXPECT_TRUE(decoder.Decode(c.bytes, [&](char32_t ch) {
      decoded.push_back(ch);
      return true;
    }));
    EXPECT_EQ(decoded, converter.Decode(c.set, c.bytes).text);
  }
}

TEST(ValidUtf8Columns, ColumnsOfAWholeRowOrNothing) {
  EXPECT_EQ(ValidUtf8Columns("abc"), 3u);
  // Six Cyrillic letters and 20 ASCII characters; the ASCII tail is long enough for the eight-byte
  // step.
  EXPECT_EQ(ValidUtf8Columns("Привет, all and more ASCII"), 26u);
  // Two wide characters make 4 columns, the e adds 1 and the combining accent none.
  EXPECT_EQ(ValidUtf8Columns("日本e\u0301"), 5u);
  EXPECT_EQ(ValidUtf8Columns("a\xFF"), std::nullopt);
  // An encoded surrogate, U+D800, counts as invalid.
  EXPECT_EQ(ValidUtf8Columns("\xED\xA0\x80"), std::nullopt);
}

}  // namespace
}  // namespace echo
