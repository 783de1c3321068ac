#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ftn/charset/charset.h"
#include "ftn/charset/converter.h"

namespace echo {

// Whether the rows made from a message in `set` are UTF-8: those of any set
// but CP437. A CP437 message's rows are its bytes as stored, drawn and
// searched as they always were.
inline bool RowsAreUtf8(charset::Charset set) { return set != charset::Charset::kCp437; }

// The characters of a UTF-8 row; a byte that starts no whole sequence is one
// U+FFFD.
std::u32string DecodeUtf8Row(std::string_view row);
// The columns a UTF-8 row takes on the screen.
std::size_t Utf8RowColumns(std::string_view row);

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
