/*
 * Checks the converter against tables of known bytes and code points, in both directions and for
 * sets that cannot be opened. The decoding tests compare hex listings of code points and the
 * encoding tests compare raw bytes. Within a test one Converter serves every row, so rows share
 * its descriptors and must not disturb each other. Some tests feed the result of one direction
 * into the other, which ties Decode and Encode together. The last tests count opened descriptors
 * and pin the UTF-8 writer that the first decoding test relies on.
 */
#include "ftn/charset/converter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace charset {
namespace {

// Code points as text for a readable failure.
std::string Codes(std::u32string_view text) {
  std::string out;
  // Room for a space, the eight hex digits a 32-bit value can need, and the NUL.
  char hex[16];
  for (char32_t c : text) {
    // Four digits are a minimum, not a limit: U+00FC prints as 00FC and U+1F642 as 1F642. The
    // space goes before every code but the first, so equal texts give equal strings.
    std::snprintf(hex, sizeof hex, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += hex;
  }
  return out;
}

TEST(Converter, DecodesALineOfEachSet) {
  struct Case {
    const char* name;
    Charset set;
    // A hex escape swallows every hex digit after it, so a literal is split where such a letter
    // follows: "\xE1" "e" is two bytes, while "\xE1e" would be one escape too large for a char.
    // Rows holding a NUL give their length, as the view would otherwise end there.
    std::string_view bytes;
    std::u32string_view expected;
  };
  // clang-format off
  const Case cases[] = {
      {"Cp437", Charset::kCp437, "Gr\x81\xE1" "e \x90 \xB0", U"Gr\u00FC\u00DFe \u00C9 \u2591"},
      {"Cp850", Charset::kCp850, "\x80" "a co\x96te \xD5", U"\u00C7a co\u00FBte \u0131"},
      {"Cp852", Charset::kCp852, "\x9D\xA2" "d\xAB \xBE\xA2\x88\x86", U"\u0141\u00F3d\u017A \u017C\u00F3\u0142\u0107"},
      {"Cp865", Charset::kCp865, "bl\x86" "b\x91rsyltet\x9By \x9D \xAF", U"bl\u00E5b\u00E6rsyltet\u00F8y \u00D8 \u00A4"},
      {"Cp866", Charset::kCp866, "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0! \xF0\xF1 \xFC", U"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440! \u0401\u0451 \u2116"},
      {"Cp1250", Charset::kCp1250, "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2", U"P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD k\u016F\u0148"},
      {"Cp1251", Charset::kCp1251, "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xB8 \xB9", U"\u041F\u0440\u0438\u0432\u0435\u0442, \u0401\u0451 \u2116"},
      {"Cp1252", Charset::kCp1252, "\x93" "Caf\xE9\x94 \x96 5 \x80", U"\u201CCaf\u00E9\u201D \u2013 5 \u20AC"},
      {"Latin1", Charset::kLatin1, "Sm\xF8rrebr\xF8" "d caf\xE9", U"Sm\u00F8rrebr\u00F8d caf\u00E9"},
      {"Latin2", Charset::kLatin2, "\xA3\xF3" "d\xBC \xBF\xF3\xB3\xE6", U"\u0141\u00F3d\u017A \u017C\u00F3\u0142\u0107"},
      {"Latin5", Charset::kLatin5, "\xDDstanbul \xF0\xFC\xFE\xFD\xF6", U"\u0130stanbul \u011F\u00FC\u015F\u0131\u00F6"},
      {"Latin9", Charset::kLatin9, "\xBCuvre 5 \xA4", U"\u0152uvre 5 \u20AC"},
      {"Koi8R", Charset::kKoi8R, "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2", U"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440"},
      {"Koi8U", Charset::kKoi8U, "\xBD\xC1\xCE\xCF\xCB \xA6 \xA7\xD6\xC1\xCB", U"\u0490\u0430\u043D\u043E\u043A \u0456 \u0457\u0436\u0430\u043A"},
      {"Mac", Charset::kMac, "Caf\x8E\xAA \xA7", U"Caf\u00E9\u2122 \u00DF"},
      {"Utf8", Charset::kUtf8, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x99\x82 \xE2\x82\xAC", U"\u041F\u0440\u0438\u0432\u0435\u0442 \U0001F642 \u20AC"},
      // Control bytes stay controls in every set; CP437's 7Fh is the PC's house.
      {"Cp437 controls", Charset::kCp437, std::string_view("\x00\x01\r\x1B\x7F", 5), std::u32string_view(U"\u0000\u0001\r\u001B\u2302", 5)},
      {"Cp866 controls", Charset::kCp866, std::string_view("\x00\x01\r\x1B", 4), std::u32string_view(U"\u0000\u0001\r\u001B", 4)},
  };
  // clang-format on
  Converter converter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded decoded = converter.Decode(c.set, c.bytes);
    EXPECT_TRUE(decoded.status.ok()) << decoded.status.message();
    EXPECT_EQ(Codes(decoded.text), Codes(c.expected));
    EXPECT_EQ(decoded.replaced, 0u);
    // The expected UTF-8 is built from the code points, so DecodeToUtf8 must agree with Decode
    // without a second column in the table.
    std::string utf8;
    for (char32_t code : c.expected) AppendUtf8(code, utf8);
    EXPECT_EQ(converter.DecodeToUtf8(c.set, c.bytes).text, utf8);
  }
}

// A broken sequence is not merged into one mark: E2 82 before "B" gives two U+FFFD, and the "B"
// itself survives.
TEST(Converter, EachBadByteIsOneReplacementCharacter) {
  struct Case {
    const char* name;
    Charset set;
    std::string_view bytes;
    std::u32string_view expected;
  };
  // clang-format off
  const Case cases[] = {
      {"cut sequence", Charset::kUtf8, "A\xE2\x82" "B", U"A\uFFFD\uFFFDB"},
      {"lone continuation byte", Charset::kUtf8, "\x80", U"\uFFFD"},
      {"overlong slash", Charset::kUtf8, "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", Charset::kUtf8, "\xED\xA0\x80!", U"\uFFFD\uFFFD\uFFFD!"},
      {"above U+10FFFF", Charset::kUtf8, "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut off by the end", Charset::kUtf8, "ok\xF0\x9F\x99", U"ok\uFFFD\uFFFD\uFFFD"},
      {"bytes FEh FFh", Charset::kUtf8, "\xFE\xFF\xD0\x96", U"\uFFFD\uFFFD\u0416"},
      {"undefined in CP1252", Charset::kCp1252, "a\x81" "b\x8D", U"a\uFFFDb\uFFFD"},
      {"undefined in CP1250", Charset::kCp1250, "\x98", U"\uFFFD"},
  };
  // clang-format on
  Converter converter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded decoded = converter.Decode(c.set, c.bytes);
    // Bad bytes are no failure of the conversion, so the status stays ok and only the count tells
    // of them.
    EXPECT_TRUE(decoded.status.ok());
    EXPECT_EQ(Codes(decoded.text), Codes(c.expected));
    std::size_t replacements = 0;
    // No row holds a properly encoded U+FFFD, so the marks in the expected text are exactly the
    // bytes replaced. Each comparison adds 0 or 1.
    for (char32_t code : c.expected) replacements += code == kReplacementCharacter;
    EXPECT_EQ(decoded.replaced, replacements);
  }
}

TEST(Converter, EveryByteOfASingleByteSetComesBack) {
  std::string all;
  // Position equals value, so character b of the decoded text belongs to byte b.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  Converter converter;
  // The cast relies on the sets being numbered from 0 without gaps; a set added to the enum is
  // then covered here too.
  for (std::size_t i = 0; i < kCharsetCount; ++i) {
    const Charset set = static_cast<Charset>(i);
    // In UTF-8 a byte from 80h up is no character by itself, so it could not come back.
    if (set == Charset::kUtf8) continue;
    SCOPED_TRACE(std::string(ChrsIdentifier(set)));
    const Decoded decoded = converter.Decode(set, all);
    // Must stop the test when it fails, since the loop below indexes the text by byte position.
    ASSERT_EQ(decoded.text.size(), all.size());
    std::string defined;
    std::u32string characters;
    for (std::size_t b = 0; b < all.size(); ++b) {
      // A hole is left out of both strings, which keeps them in step. At least 251 of the 256
      // bytes must remain, so a set may have five holes at most.
      if (decoded.text[b] == kReplacementCharacter) continue;
      defined.push_back(all[b]);
      characters.push_back(decoded.text[b]);
    }
    // Only the few holes of the Windows code pages are undefined.
    EXPECT_GE(defined.size(), 251u);
    // Getting the same bytes back also proves that no two bytes of a set decode to the same
    // character, as one of them would then return as the other.
    const Encoded encoded = converter.Encode(set, characters);
    EXPECT_TRUE(encoded.complete);
    EXPECT_EQ(encoded.bytes, defined);
  }
}

TEST(Converter, SaysWhetherEveryCharacterFitted) {
  struct Case {
    const char* name;
    Charset set;
    std::u32string_view text;
    std::string_view bytes;
    bool complete;
  };
  // clang-format off
  const Case cases[] = {
      {"CP437 letters", Charset::kCp437, U"Gr\u00FC\u00DFe", "Gr\x81\xE1" "e", true},
      {"Cyrillic in CP437", Charset::kCp437, U"\u041F\u0440\u0438", "???", false},
      {"Cyrillic in CP866", Charset::kCp866, U"\u041F\u0440\u0438", "\x8F\xE0\xA8", true},
      {"a control in CP437", Charset::kCp437, U"a\u0001\r", "a\x01\r", true},
      {"a smiley is no control byte", Charset::kCp437, U"\u263A", "?", false},
      {"the house is 7Fh", Charset::kCp437, U"\u2302", "\x7F", true},
      {"euro in LATIN-1", Charset::kLatin1, U"5 \u20AC", "5 ?", false},
      {"euro in LATIN-9", Charset::kLatin9, U"5 \u20AC", "5 \xA4", true},
      {"emoji in CP1251", Charset::kCp1251, U"\u0416\U0001F642", "\xC6?", false},
      {"emoji in UTF-8", Charset::kUtf8, U"\u0416\U0001F642", "\xD0\x96\xF0\x9F\x99\x82", true},
      {"a surrogate is no character", Charset::kUtf8, U"a\xD800" "b", "a?b", false},
      {"above U+10FFFF", Charset::kKoi8R, U"\x110000", "?", false},
  };
  // clang-format on
  Converter converter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Encoded encoded = converter.Encode(c.set, c.text);
    EXPECT_TRUE(encoded.status.ok());
    EXPECT_EQ(encoded.bytes, c.bytes);
    EXPECT_EQ(encoded.complete, c.complete);
    // Fits has to give the same answer as a real encoding, for a character without a byte as well
    // as for a code that is no character.
    EXPECT_EQ(converter.Fits(c.set, c.text), c.complete);
  }
}

TEST(Converter, EncodesUtf8Text) {
  Converter converter;
  const Encoded fitted = converter.EncodeUtf8(Charset::kCp866, "\xD0\x9F\xD1\x80\xD0\xB8!");
  EXPECT_EQ(fitted.bytes, "\x8F\xE0\xA8!");
  EXPECT_TRUE(fitted.complete);
  // A broken sequence is no character that could be stored.
  const Encoded broken = converter.EncodeUtf8(Charset::kUtf8,
                                              "a\xE2\x82"
                                              "b");
  // Each of the two broken bytes became U+FFFD, which UTF-8 can store as EF BF BD. The bytes are
  // therefore valid, and only the flag shows that something was lost.
  EXPECT_EQ(broken.bytes,
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  EXPECT_FALSE(broken.complete);
  const Encoded surrogate = converter.EncodeUtf8(Charset::kCp437, "\xED\xA0\x80");
  // Here the three U+FFFD have no CP437 byte, so each ends as "?".
  EXPECT_EQ(surrogate.bytes, "???");
  EXPECT_FALSE(surrogate.complete);
}

TEST(Converter, ChoosesTheSetToStoreIn) {
  struct Case {
    const char* name;
    std::u32string_view text;
    Charset original;
    Charset expected;
  };
  // The order of preference shows in the rows: CP437 wins even over a fitting original, and the
  // mixed row needs UTF-8 because CP437 lacks U+041F and CP866 lacks U+00FC.
  const Case cases[] = {
      {"ASCII answering CP866", U"Hello", Charset::kCp866, Charset::kCp437},
      {"CP437 letters answering CP866", U"Gr\u00FC\u00DFe", Charset::kCp866, Charset::kCp437},
      {"Cyrillic answering CP866", U"\u041F\u0440\u0438", Charset::kCp866, Charset::kCp866},
      {"Cyrillic answering LATIN-1", U"\u041F\u0440\u0438", Charset::kLatin1, Charset::kUtf8},
      {"mixed answering CP866", U"\u00FC \u041F", Charset::kCp866, Charset::kUtf8},
      {"Cyrillic answering UTF-8", U"\u041F\u0440\u0438", Charset::kUtf8, Charset::kUtf8},
      {"Cyrillic answering CP437", U"\u041F\u0440\u0438", Charset::kCp437, Charset::kUtf8},
  };
  Converter converter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseCharsetToStore(converter, c.original, c.text), c.expected);
  }
}

// Gives iconv a name it does not know for CP866 alone, so that one set fails to open while the
// others work.
const char* NoCp866(Charset set) {
  return set == Charset::kCp866 ? "ZOLT-NO-SUCH-CHARSET" : IconvName(set);
}

TEST(Converter, FallsBackToCp437WhenASetCannotBeOpened) {
  Converter converter(NoCp866);
  // These bytes are Cyrillic letters in CP866 but U+00C7 and U+00FC in CP437, so the text shows
  // which table was used.
  const Decoded decoded = converter.Decode(Charset::kCp866, "\x80\x81");
  EXPECT_FALSE(decoded.status.ok());
  EXPECT_EQ(decoded.status.message(), "No conversion from CP866 (Invalid argument): read as CP437");
  EXPECT_EQ(Codes(decoded.text), Codes(U"\u00C7\u00FC"));
  const Encoded encoded = converter.Encode(Charset::kCp866, U"\u00C7\u041F");
  EXPECT_FALSE(encoded.status.ok());
  EXPECT_EQ(encoded.status.message(),
            "No conversion to CP866 (Invalid argument): written as CP437");
  // U+00C7 is 80h in CP437, and U+041F has no byte there.
  EXPECT_EQ(encoded.bytes, "\x80?");
  EXPECT_FALSE(encoded.complete);
  // Fits does not use the fallback: "a" has a CP437 byte, yet the answer is false because CP866
  // itself is not available.
  EXPECT_FALSE(converter.Fits(Charset::kCp866, U"a"));
  // The failure is kept: later calls say so again without retrying.
  EXPECT_FALSE(converter.Decode(Charset::kCp866, "a").status.ok());
  // Only successful opens count, so the failed ones in both directions leave this at zero.
  EXPECT_EQ(converter.descriptors_opened(), 0u);
  // Other sets are not affected.
  EXPECT_TRUE(converter.Decode(Charset::kKoi8R, "\xF0").status.ok());
}

TEST(Converter, OpensOneDescriptorPerSetAndDirection) {
  Converter converter;
  for (int line = 0; line < 1000; ++line) {
    const Decoded decoded = converter.Decode(Charset::kCp866, "\x8F\xE0\xA8\xA2\xA5\xE2, All!");
    // Six Cyrillic letters and the six characters of ", All!". The ASSERT ends the test at the
    // first bad pass instead of reporting up to a thousand.
    ASSERT_EQ(decoded.text.size(), 12u);
    ASSERT_TRUE(converter.Encode(Charset::kCp866, decoded.text).complete);
    (void)converter.Decode(Charset::kCp437, "Hello");
  }
  // CP437 needs none: it is the program's own table.
  EXPECT_EQ(converter.descriptors_opened(), 2u);
}

TEST(Converter, WritesUtf8) {
  struct Case {
    char32_t code;
    std::string_view utf8;
  };
  // One row for each UTF-8 length from one to four bytes, then two codes that must become U+FFFD.
  // For U+00E9 the upper bits 00011 give C3 and the lower six, 101001, give A9.
  const Case cases[] = {
      {U'A', "A"},
      {0x00E9, "\xC3\xA9"},
      {0x20AC, "\xE2\x82\xAC"},
      {0x1F642, "\xF0\x9F\x99\x82"},
      {0xD800, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    // The rows have no names, so the code point itself labels a failure.
    SCOPED_TRACE(Codes(std::u32string(1, c.code)));
    std::string out;
    AppendUtf8(c.code, out);
    EXPECT_EQ(out, c.utf8);
  }
}

}  // namespace
}  // namespace charset
