#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ftn/charset/charset.h"
#include "ftn/charset/converter.h"
#include "platform/tv/terminal/char_width.h"

namespace echo {

// Whether the rows made from a message in `set` are UTF-8: those of any set
// but CP437. A CP437 message's rows are its bytes as stored, drawn and
// searched as they always were.
inline bool RowsAreUtf8(charset::Charset set) { return set != charset::Charset::kCp437; }

// The columns a character takes, as tv::CodePointWidth says, without the
// table for the letters of Latin (below the combining marks at U+0300, the
// soft hyphen U+00AD aside) and of Cyrillic (U+0400..U+0482), which take
// one column each.
inline int ColumnsOf(char32_t c, const tv::KindLookup& kind_of) {
  if ((c < 0x300 && c != 0xAD) || (c >= 0x400 && c <= 0x482)) return 1;
  return tv::WidthOfKind(kind_of(c));
}

// Appends the UTF-8 form of a character to a row.
inline void AppendToRow(char32_t c, std::string& row) {
  if (c < 0x80) {
    row.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    row.push_back(static_cast<char>(0xC0 | (c >> 6)));
    row.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    charset::AppendUtf8(c, row);
  }
}

// The characters of a UTF-8 row; a byte that starts no whole sequence is one
// U+FFFD.
std::u32string DecodeUtf8Row(std::string_view row);
// The same into `out`, which keeps its storage from row to row.
void DecodeUtf8RowInto(std::string_view row, std::u32string& out);

// Decodes the bytes of a message's set a character at a time without a call
// into iconv for each line: UTF-8 by its own rule (as the converter reads
// it, one U+FFFD for each byte that starts no whole sequence), a set of one
// byte a character through a table of its 256 bytes, made by the converter
// once for the whole run.
class CharacterDecoder {
 public:
  explicit CharacterDecoder(charset::Charset set);

  // Calls `take` with each character of `bytes` until it returns false;
  // returns false when it did.
  template <typename Take>
  bool Decode(std::string_view bytes, Take&& take) const {
    for (std::size_t at = 0; at < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[at]);
      char32_t c;
      if (table_ != nullptr) {
        c = (*table_)[byte];
        ++at;
      } else if (byte < 0x80) {
        c = byte;
        ++at;
      } else if (byte >= 0xC2 && byte < 0xE0 && at + 1 < bytes.size() &&
                 (static_cast<unsigned char>(bytes[at + 1]) & 0xC0) == 0x80) {
        // Two bytes, the sequence of Latin, Greek and Cyrillic letters.
        c = static_cast<char32_t>((byte & 0x1F) << 6 |
                                  (static_cast<unsigned char>(bytes[at + 1]) & 0x3F));
        at += 2;
      } else {
        at += DecodeUtf8Sequence(bytes, at, c);
      }
      if (!take(c)) return false;
    }
    return true;
  }

 private:
  // The character at `at` (U+FFFD for a byte that starts no whole
  // sequence) and the bytes it took.
  static std::size_t DecodeUtf8Sequence(std::string_view bytes, std::size_t at, char32_t& c);

  const std::array<char32_t, 256>* table_ = nullptr;  // none for UTF-8
};
// The columns a UTF-8 row takes on the screen.
std::size_t Utf8RowColumns(std::string_view row);
// The same, or nothing when a byte starts no whole sequence.
std::optional<std::size_t> ValidUtf8Columns(std::string_view row);

// Makes the rows of a shown message in the form RowsAreUtf8 says: strings
// of the message itself (names, subject, text) are taken in the message's
// set, strings the program makes (labels, the rule under the header) in
// CP437. For a CP437 message both are the bytes as they are.
class ShownRows {
 public:
  explicit ShownRows(charset::Charset set) : set_(set) {}

  charset::Charset set() const { return set_; }
  bool utf8() const { return RowsAreUtf8(set_); }
  charset::Converter& converter() { return converter_; }

  // Bytes of the message (a name, the subject, a text line) as a row.
  std::string OfMessage(std::string_view bytes);
  // CP437 text of the program as a row.
  std::string OfProgram(std::string_view cp437);
  // A row padded with blanks to `columns` display columns.
  std::string PadRight(std::string_view row, std::size_t columns) const;

 private:
  charset::Charset set_;
  charset::Converter converter_;
};

}  // namespace echo
