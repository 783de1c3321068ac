#include "reader/echo/shown_rows.h"

#include "platform/base/text.h"
#include "platform/base/utf8.h"
#include "platform/tv/terminal/char_width.h"

namespace echo {

std::u32string DecodeUtf8Row(std::string_view row) {
  std::u32string text;
  text.reserve(row.size());
  for (std::size_t at = 0; at < row.size();) {
    const auto c = static_cast<unsigned char>(row[at]);
    if (c < 0x80) {
      text.push_back(c);
      ++at;
      continue;
    }
    const std::optional<base::Utf8Char> decoded = base::DecodeUtf8At(row, at);
    if (!decoded) {
      text.push_back(charset::kReplacementCharacter);
      ++at;
      continue;
    }
    text.push_back(decoded->code);
    at += decoded->length;
  }
  return text;
}

std::size_t Utf8RowColumns(std::string_view row) {
  return static_cast<std::size_t>(tv::TextWidth(DecodeUtf8Row(row)));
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
  const std::size_t used = Utf8RowColumns(row);
  if (used < columns) padded.append(columns - used, ' ');
  return padded;
}

}  // namespace echo
