/*
 * Measures texts with '~' marks and translates between characters and key codes. KeyCodeOfChar
 * builds a code from a character, AltCharOf reads the character out of an Alt code, and
 * PressesHotKey compares a key event with a hot key. That hot key must be upper-case, as HotKeyOf
 * returns it.
 */
#include "platform/tv/text.h"

#include <tuple>

#include "platform/base/cp437.h"

namespace tv {
namespace {

// Scan codes of the unshifted keys of the main block, by character.
uint8_t ScanOf(uint8_t ch) {
  static constexpr std::string_view kRow1 = "1234567890-=";  // scan 02h..0Dh
  static constexpr std::string_view kRowQ = "qwertyuiop[]";  // 10h..1Bh
  static constexpr std::string_view kRowA = "asdfghjkl;'`";  // 1Eh..29h
  static constexpr std::string_view kRowZ = "zxcvbnm,./";    // 2Ch..35h
  static constexpr std::string_view kShift1 = "!@#$%^&*()_+";
  static constexpr std::string_view kShiftQ = "QWERTYUIOP{}";
  static constexpr std::string_view kShiftA = "ASDFGHJKL:\"~";
  static constexpr std::string_view kShiftZ = "ZXCVBNM<>?";
  const char c = static_cast<char>(ch);
  // The position in the row is the offset from its first scan code, so the shifted row must run
  // parallel to the plain one: '%' and '5' are both at 4 and give 06h.
  auto find = [c](std::string_view a, std::string_view b, int base) -> int {
    auto p = a.find(c);
    if (p == std::string_view::npos) p = b.find(c);
    return p == std::string_view::npos ? -1 : base + static_cast<int>(p);
  };
  for (auto [a, b, base] : {std::tuple{kRow1, kShift1, 0x02}, std::tuple{kRowQ, kShiftQ, 0x10},
                            std::tuple{kRowA, kShiftA, 0x1E}, std::tuple{kRowZ, kShiftZ, 0x2C}}) {
    int s = find(a, b, base);
    if (s >= 0) return static_cast<uint8_t>(s);
  }
  if (c == ' ') return 0x39;
  if (c == '\\' || c == '|') return 0x2B;
  // Control characters end here, so character 0Dh becomes 0x000D and not kbEnter.
  return 0;
}

}  // namespace

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text) {
    if (c != '~') ++n;
  }
  return n;
}

uint8_t HotKeyOf(std::string_view text) {
  auto p = text.find('~');
  // A '~' at the very end marks nothing.
  if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
  return base::Cp437UpperCase(static_cast<uint8_t>(text[p + 1]));
}

uint8_t AltCharOf(KeyCode code) {
  if (code == kbAltSpace) return 0xF0;
  if (char letter = LetterOfAltCode(code)) return static_cast<uint8_t>(letter);
  // For kbAlt3 the difference is 0x0200, shifted down 2, which gives '3'.
  if (code >= kbAlt1 && code <= kbAlt9) return static_cast<uint8_t>('1' + ((code - kbAlt1) >> 8));
  if (code == kbAlt0) return '0';
  return 0;
}

KeyCode KeyCodeOfChar(uint8_t ch) { return static_cast<KeyCode>((ScanOf(ch) << 8) | ch); }

bool PressesHotKey(const Event& event, uint8_t hot, bool plain_letter) {
  // AltCharOf gives 0 for keys that are no Alt combination, so without this test a text without a
  // hot key would match them.
  if (event.what != evKeyDown || hot == 0) return false;
  if (AltCharOf(event.key_code) == hot) return true;
  if (!plain_letter) return false;
  uint8_t c = event.char_code();
  return c != 0 && base::Cp437UpperCase(c) == hot;
}

}  // namespace tv
