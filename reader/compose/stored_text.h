#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ftn/charset/charset.h"
#include "ftn/charset/converter.h"

// The character set a written message is stored in, and its texts in it.
namespace compose {

// The body work file is prepared in CP437 when the answered message is in
// CP437 (and for a new message), else in UTF-8, so that a quote keeps every
// character of the original.
bool PreparedInUtf8(charset::Charset original);

// The characters of the body as the editor left it. From a UTF-8 locale: a
// byte-order mark at the start is dropped, and a file that is no valid
// UTF-8 is read as Latin-1 (what an editor of a Latin-1 setup writes), so
// that no byte is lost. Otherwise the file is CP437, as it was handed over.
std::u32string EditedCharacters(std::string_view bytes, bool utf8_locale);

// UTF-8 text (a dialog's field) as characters; a broken byte is read as
// Latin-1.
std::u32string Utf8Characters(std::string_view utf8);

// The set to store a message in: CP437 when the body and the header fields
// (`fields`, the dialog's texts) all fit there, else the original's set when
// it holds them, else UTF-8. The program's own version text (1.10 and a
// sharp s) counts as ASCII: it is written as "1.10b" in a set without the
// sharp s.
charset::Charset ChooseStoredCharset(charset::Converter& converter, charset::Charset original,
                                     std::u32string_view body, std::u32string_view fields);

// The text in the bytes of `set` (chosen above, so every character fits but
// perhaps the sharp s of the version text, which then becomes "b").
std::string EncodeStoredText(charset::Converter& converter, charset::Charset set,
                             std::u32string text);

// "1.10" and the sharp s in `set`, or "1.10b" when the set has none.
std::string VersionTextIn(charset::Converter& converter, charset::Charset set);

// A dialog's UTF-8 field as a header stores it: in `set`, cut to
// `capacity` bytes without splitting a character.
std::string HeaderFieldIn(charset::Converter& converter, charset::Charset set,
                          std::string_view utf8, std::size_t capacity);

// A header field as stored in the original's set, as UTF-8 for a dialog.
std::string FieldForDialog(charset::Converter& converter, charset::Charset original,
                           std::string_view stored);

// UTF-8 text cut to at most `bytes` bytes between two characters.
std::string CutUtf8(std::string_view utf8, std::size_t bytes);

}  // namespace compose
