#include "reader/echo/letter_case.h"

namespace echo {
namespace {

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// In blocks where each capital is followed by its small letter.
char32_t UpperOfPair(char32_t c, bool capital_even) {
  const bool even = c % 2 == 0;
  return even == capital_even ? c : c - 1;
}

}  // namespace

char32_t UpperLetter(char32_t c) {
  if (c < 0x80) return In(c, U'a', U'z') ? c - 0x20 : c;
  // Latin-1: à..þ but ÷; ÿ's capital is in Latin Extended-A.
  if (In(c, 0xE0, 0xFE)) return c == 0xF7 ? c : c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0xB5) return 0x39C;  // micro sign: Greek capital mu
  // Latin Extended-A: pairs from an even capital, except the runs from
  // Ĺ to ň and from Ź to ž, whose capitals are odd; ı is I, ſ is S.
  if (c == 0x131) return U'I';
  if (c == 0x17F) return U'S';
  if (In(c, 0x139, 0x148) || In(c, 0x179, 0x17E)) return UpperOfPair(c, false);
  if (In(c, 0x100, 0x137) || In(c, 0x14A, 0x177)) return UpperOfPair(c, true);
  // Greek.
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (In(c, 0x3B1, 0x3C9)) return c - 0x20;
  if (c == 0x3AC) return 0x386;
  if (In(c, 0x3AD, 0x3AF)) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (In(c, 0x3CD, 0x3CE)) return c - 0x3F;
  if (In(c, 0x3CA, 0x3CB)) return c - 0x20;  // ϊ ϋ
  // Cyrillic.
  if (In(c, 0x430, 0x44F)) return c - 0x20;
  if (In(c, 0x450, 0x45F)) return c - 0x50;
  if (In(c, 0x460, 0x481) || In(c, 0x48A, 0x4BF) || In(c, 0x4D0, 0x52F)) {
    return UpperOfPair(c, true);
  }
  if (In(c, 0x4C1, 0x4CE)) return UpperOfPair(c, false);
  if (c == 0x4CF) return 0x4C0;
  return c;
}

void UpperLetters(std::u32string& text) {
  for (char32_t& c : text) c = UpperLetter(c);
}

}  // namespace echo
