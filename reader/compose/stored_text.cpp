/*
 * Turns edited text and dialog fields into the bytes of a stored message. The body is decoded to
 * characters, ChooseStoredCharset picks one set for body and fields together, and EncodeStoredText
 * and HeaderFieldIn write in that set. The choice has to come first, on the same text, since it is
 * what makes the characters fit.
 */
#include "reader/compose/stored_text.h"

#include <optional>

#include "platform/base/utf8.h"
#include "reader/compose/control_lines.h"

namespace compose {
namespace {

constexpr char32_t kSharpS = 0x00DF;
constexpr std::u32string_view kOwnVersion = U"ZOLT 1.10\u00DF";

bool IsValidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (static_cast<uint8_t>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::optional<base::Utf8Char> d = base::DecodeUtf8At(bytes, at);
    if (!d) return false;
    at += d->length;
  }
  return true;
}

std::u32string Latin1Characters(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (char c : bytes) out += static_cast<char32_t>(static_cast<uint8_t>(c));
  return out;
}

// The version text of the program's own lines with a plain "b".
void PlainVersion(std::u32string& text) {
  // Only the last character is replaced, so the length stays the same: a match at 0 changes index
  // 0 + 10 - 1 = 9, and the search goes on at 10.
  for (std::size_t at = text.find(kOwnVersion); at != std::u32string::npos;
       at = text.find(kOwnVersion, at + kOwnVersion.size())) {
    text[at + kOwnVersion.size() - 1] = U'b';
  }
}

}  // namespace

bool PreparedInUtf8(charset::Charset original) { return original != charset::Charset::kCp437; }

std::u32string Utf8Characters(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<base::Utf8Char> d = base::DecodeUtf8At(utf8, at);
    if (d) {
      out += d->code;
      at += d->length;
    } else {
      out += static_cast<char32_t>(static_cast<uint8_t>(utf8[at++]));
    }
  }
  return out;
}

std::u32string EditedCharacters(std::string_view bytes, bool utf8_locale) {
  if (!utf8_locale) {
    charset::Converter converter;
    return converter.Decode(charset::Charset::kCp437, bytes).text;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // One broken byte makes the whole file Latin-1, while Utf8Characters alone would fall back for
  // that byte only.
  return IsValidUtf8(bytes) ? Utf8Characters(bytes) : Latin1Characters(bytes);
}

charset::Charset ChooseStoredCharset(charset::Converter& converter, charset::Charset original,
                                     std::u32string_view body, std::u32string_view fields) {
  std::u32string all(body);
  all += fields;
  // Done before the choice, so the version's sharp s cannot rule out a set; a sharp s elsewhere
  // still counts.
  PlainVersion(all);
  return charset::ChooseCharsetToStore(converter, original, all);
}

std::string EncodeStoredText(charset::Converter& converter, charset::Charset set,
                             std::u32string text) {
  if (!converter.Fits(set, std::u32string_view(&kSharpS, 1))) PlainVersion(text);
  return converter.Encode(set, text).bytes;
}

std::string VersionTextIn(charset::Converter& converter, charset::Charset set) {
  if (set == charset::Charset::kCp437) return std::string(kVersionText);
  std::u32string version = U"1.10\u00DF";
  if (!converter.Fits(set, version)) version.back() = U'b';
  return converter.Encode(set, version).bytes;
}

std::string HeaderFieldIn(charset::Converter& converter, charset::Charset set,
                          std::string_view utf8, std::size_t capacity) {
  std::string out;
  for (char32_t c : Utf8Characters(utf8)) {
    // Encoding one character at a time puts the cut between characters: with capacity 5, three
    // two-byte letters give 2 + 2 = 4 bytes and the third is left out.
    const std::string bytes = converter.Encode(set, std::u32string_view(&c, 1)).bytes;
    if (out.size() + bytes.size() > capacity) break;
    out += bytes;
  }
  return out;
}

std::string FieldForDialog(charset::Converter& converter, charset::Charset original,
                           std::string_view stored) {
  return converter.DecodeToUtf8(original, stored).text;
}

std::string CutUtf8(std::string_view utf8, std::size_t bytes) {
  if (utf8.size() <= bytes) return std::string(utf8);
  // This is the first byte to be dropped. When a one-byte and a two-byte letter are cut to 2, it
  // is a continuation byte, so the cut moves back to 1.
  std::size_t at = bytes;
  while (at > 0 && (static_cast<uint8_t>(utf8[at]) & 0xC0) == 0x80) --at;
  return std::string(utf8.substr(0, at));
}

}  // namespace compose
