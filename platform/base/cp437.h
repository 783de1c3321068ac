#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// The Unicode glyph that the PC text screen shows for each byte 00h..FFh.
// Every byte has a printable glyph, control bytes included, so that no byte
// of a message can act as a terminal control code.
char32_t Cp437ToUnicode(uint8_t byte);

// The UTF-8 form of Cp437ToUnicode(byte), appended to `out`.
void AppendCp437AsUtf8(uint8_t byte, std::string& out);
std::string Cp437ToUtf8(std::string_view bytes);

// The byte that shows `glyph`, or `fallback` when no byte does.
uint8_t UnicodeToCp437(char32_t glyph, uint8_t fallback = '?');

// The built-in capitalisation of the text-mode character set: a..z and the
// code page's lower-case letters that have a capital in it
// (81h->9Ah, 82h->90h, 84h->8Eh, 86h->8Fh, 87h->80h, 91h->92h, 94h->99h, A4h->A5h).
uint8_t Cp437UpperCase(uint8_t byte);

}  // namespace base
