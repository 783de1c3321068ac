/*
 * Converts between letters and Alt+letter key codes through one table of scan codes, so both
 * directions agree as long as the table stays in alphabetical order.
 */
#include "platform/tv/terminal/keys.h"

namespace tv {
namespace {

// Scan codes of A..Z on the PC keyboard.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

KeyCode AltLetterCode(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return kbNoKey;
  return static_cast<KeyCode>(kLetterScan[letter - 'A'] << 8);
}

char LetterOfAltCode(KeyCode code) {
  // A nonzero low byte means a typed character: 0x1E61 ('a') shares its scan code with Alt+A but
  // gives 0.
  if ((code & 0xFF) != 0) return 0;
  for (int i = 0; i < 26; ++i) {
    if (kLetterScan[i] == (code >> 8)) return static_cast<char>('A' + i);
  }
  return 0;
}

}  // namespace tv
