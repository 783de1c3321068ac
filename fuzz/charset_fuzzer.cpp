// The character-set layer: the input is a byte naming the set (its number
// modulo the count of sets) and then a message text. The text's CHRS line is
// looked for and its first line parsed as one; the text is decoded in the
// set. Every decoded character is a Unicode scalar value, the UTF-8 form is
// valid UTF-8, and a text decoded without a bad byte encodes back to the
// same bytes, every character fitting.
#include <string>

#include "ftn/charset/charset_line.h"
#include "ftn/charset/converter.h"
#include "fuzz/fuzz_support.h"
#include "platform/base/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // One for the whole run, as the reader keeps one: its descriptors stay open.
  static charset::Converter converter;
  const auto set = static_cast<charset::Charset>(data[0] % charset::kCharsetCount);
  const std::string_view text = fuzz::AsText(data + 1, size - 1);

  (void)charset::CharsetOfText(text);
  std::string_view rest = text;
  const std::string_view line = fuzz::TakeUntil(rest, '\r');
  if (const auto parsed = charset::ParseCharsetLine(line)) {
    FUZZ_CHECK(!parsed->identifier.empty());
    FUZZ_CHECK(parsed->identifier.data() >= line.data());
    FUZZ_CHECK(parsed->identifier.data() + parsed->identifier.size() <= line.data() + line.size());
    FUZZ_CHECK(charset::CharsetOfLine(line) == parsed->charset.value_or(charset::Charset::kCp437));
  }

  const charset::Decoded decoded = converter.Decode(set, text);
  FUZZ_CHECK(decoded.status.ok());
  FUZZ_CHECK(decoded.text.size() <= text.size());
  if (set != charset::Charset::kUtf8) FUZZ_CHECK(decoded.text.size() == text.size());
  FUZZ_CHECK(decoded.replaced <= decoded.text.size());
  std::string utf8;
  for (char32_t code : decoded.text) {
    FUZZ_CHECK(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF));
    charset::AppendUtf8(code, utf8);
  }
  const charset::DecodedUtf8 decoded_utf8 = converter.DecodeToUtf8(set, text);
  FUZZ_CHECK(decoded_utf8.text == utf8);
  for (std::size_t at = 0; at < utf8.size();) {
    const auto c = base::DecodeUtf8At(utf8, at);
    FUZZ_CHECK(c.has_value());
    at += c->length;
  }

  if (decoded.replaced == 0) {
    const charset::Encoded encoded = converter.Encode(set, decoded.text);
    FUZZ_CHECK(encoded.status.ok());
    FUZZ_CHECK(encoded.complete);
    FUZZ_CHECK(encoded.bytes == text);
    if (set == charset::Charset::kUtf8) {
      const charset::Encoded again = converter.EncodeUtf8(set, text);
      FUZZ_CHECK(again.complete && again.bytes == text);
    }
  }
  return 0;
}
