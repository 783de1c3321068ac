/*
 * Turns message bytes into characters and rows, and measures rows in screen columns. Sets of one
 * byte a character go through tables shared by all decoders, while UTF-8 is decoded sequence by
 * sequence. ShownRows converts only when its rows are UTF-8 and otherwise passes the bytes
 * through.
 */
#include "reader/echo/shown_rows.h"

#include <cstdint>
#include <cstring>

#include "platform/base/text.h"
#include "platform/base/utf8.h"
#include "platform/tv/terminal/char_width.h"

namespace echo {

namespace {

// The tables of the sets of one byte a character, made when first needed.
// They are kept in static storage, not on the heap, so that a table made
// during a run is no memory the run lost.
struct ByteTables {
  std::array<std::array<char32_t, 256>, charset::kCharsetCount> table{};
  std::array<bool, charset::kCharsetCount> made{};
};

// The set's enum value is the index, so it must be below kCharsetCount. The reference stays valid
// for the whole run because the tables are static, which lets a decoder keep a pointer to it.
const std::array<char32_t, 256>& TableOf(charset::Charset set) {
  static ByteTables tables;
  const auto index = static_cast<std::size_t>(set);
  std::array<char32_t, 256>& table = tables.table[index];
  if (!tables.made[index]) {
    std::string every_byte(256, '\0');
    for (std::size_t b = 0; b < 256; ++b) every_byte[b] = static_cast<char>(b);
    charset::Converter converter;
    const charset::Decoded decoded = converter.Decode(set, every_byte);
    // One character a byte, U+FFFD for a byte that is none.
    for (std::size_t b = 0; b < 256; ++b) {
      // Byte b can be matched to character b only if the result has exactly 256 characters; with
      // any other length the whole table becomes U+FFFD.
      table[b] = b < decoded.text.size() && decoded.text.size() == 256
                     ? decoded.text[b]
                     : charset::kReplacementCharacter;
    }
    tables.made[index] = true;
  }
  return table;
}

}  // namespace

CharacterDecoder::CharacterDecoder(charset::Charset set) {
  if (set != charset::Charset::kUtf8) table_ = &TableOf(set);
}

std::size_t CharacterDecoder::DecodeUtf8Sequence(std::string_view bytes, std::size_t at,
                                                 char32_t& c) {
  const std::optional<base::Utf8Char> decoded = base::DecodeUtf8At(bytes, at);
  // Surrogates are refused even when the bytes decode. Taking one byte on failure lets the next
  // call try again at the following byte.
  if (!decoded || (decoded->code >= 0xD800 && decoded->code <= 0xDFFF)) {
    c = charset::kReplacementCharacter;
    return 1;
  }
  c = decoded->code;
  return decoded->length;
}

void DecodeUtf8RowInto(std::string_view row, std::u32string& out) {
  out.clear();
  const CharacterDecoder decoder(charset::Charset::kUtf8);
  (void)decoder.Decode(row, [&out](char32_t c) {
    out.push_back(c);
    return true;
  });
}

std::u32string DecodeUtf8Row(std::string_view row) {
  std::u32string text;
  // A character takes at least one byte, so the byte count is always enough room.
  text.reserve(row.size());
  DecodeUtf8RowInto(row, text);
  return text;
}

std::size_t Utf8RowColumns(std::string_view row) {
  return static_cast<std::size_t>(tv::TextWidth(DecodeUtf8Row(row)));
}

std::optional<std::size_t> ValidUtf8Columns(std::string_view row) {
  const tv::KindLookup kind_of;
  std::size_t columns = 0;
  const std::size_t size = row.size();
  for (std::size_t at = 0; at < size;) {
    // Eight ASCII bytes at a time: eight columns.
    if (at + 8 <= size) {
      uint64_t word;
      std::memcpy(&word, row.data() + at, sizeof word);
      // The mask tests the top bit of each of the eight bytes, so the byte order of the machine
      // does not matter.
      if ((word & 0x8080808080808080ULL) == 0) {
        columns += 8;
        at += 8;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(row[at]);
    if (byte < 0x80) {
      ++columns;
      ++at;
      continue;
    }
    char32_t c;
    // Lead bytes C0 and C1 could only begin overlong forms and are left to the general decoder. D0
    // 96 gives 10h << 6 | 16h, which is U+0416.
    if (byte >= 0xC2 && byte < 0xE0 && at + 1 < size &&
        (static_cast<unsigned char>(row[at + 1]) & 0xC0) == 0x80) {
      c = static_cast<char32_t>((byte & 0x1F) << 6 |
                                (static_cast<unsigned char>(row[at + 1]) & 0x3F));
      at += 2;
    } else {
      const std::optional<base::Utf8Char> decoded = base::DecodeUtf8At(row, at);
      if (!decoded || (decoded->code >= 0xD800 && decoded->code <= 0xDFFF)) return std::nullopt;
      c = decoded->code;
      at += decoded->length;
    }
    columns += static_cast<std::size_t>(ColumnsOf(c, kind_of));
  }
  return columns;
}

std::string ShownRows::OfMessage(std::string_view bytes) {
  if (!utf8()) return std::string(bytes);
  return converter_.DecodeToUtf8(set_, bytes).text;
}

std::string ShownRows::OfProgram(std::string_view cp437) {
  if (!utf8()) return std::string(cp437);
  return converter_.DecodeToUtf8(charset::Charset::kCp437, cp437).text;
}

std::string ShownRows::PadRight(std::string_view row, std::size_t columns) const {
  if (!utf8()) return base::PadRight(row, columns);
  std::string padded(row);
  // Blanks are counted in columns, not bytes: two double-width characters of three bytes each,
  // padded to 10, get 6 blanks. A row already wide enough is returned uncut.
  const std::size_t used = Utf8RowColumns(row);
  if (used < columns) padded.append(columns - used, ' ');
  return padded;
}

}  // namespace echo
