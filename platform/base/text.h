#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Fixed-column text helpers used to build the rows of lists and boxes.
std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');
std::string PadLeft(std::string_view text, std::size_t width, char fill = ' ');
// Cut to at most `width` characters, then pad with `fill` up to it.
std::string Fit(std::string_view text, std::size_t width, char fill = ' ');
// A decimal number right-aligned in at least `width` characters.
std::string RightAligned(long long value, std::size_t width);
// ASCII a..z to A..Z; every other byte unchanged.
std::string UpperAscii(std::string_view text);
// A decimal number with optional leading blanks, as the reader's
// configuration and fixed-column texts write them; std::nullopt-like failure
// is reported through `ok`.
long long ParseDecimal(std::string_view text, bool* ok);
// The text without the blanks at its start and its end.
std::string_view TrimBlanks(std::string_view text);
// The words of `text`: the runs of bytes between any of `separators`,
// empty runs left out.
std::vector<std::string_view> SplitWords(std::string_view text,
                                         std::string_view separators = " \t");
// The text with every byte a terminal could take as a control code (below
// 20h, 7Fh to 9Fh) replaced by "?": for echoing outside input (a nodelist
// line, a file name, a field of a message) in a console message.
std::string Printable(std::string_view text);
// CP437 text (a message field, a nodelist line) for a console message: on a
// UTF-8 locale each character in UTF-8 and only the control bytes (below
// 20h, 7Fh) as "?"; elsewhere the bytes as Printable gives them.
std::string PrintableCp437(std::string_view text, bool utf8);

}  // namespace base
