#include "platform/tv/terminal/key_decoder.h"

#include <array>
#include <vector>

#include "platform/base/cp437.h"

namespace tv {
namespace {

// Scan codes of the printable ASCII characters on the US PC keyboard; 0 for
// none. A shifted character has the scan code of its key.
constexpr std::array<uint8_t, 128> BuildAsciiScan() {
  std::array<uint8_t, 128> scan{};
  constexpr uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                    0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                    0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) {
    scan['a' + i] = kLetters[i];
    scan['A' + i] = kLetters[i];
  }
  const char* digits_row = "1234567890-=";
  const char* shifted_row = "!@#$%^&*()_+";
  for (int i = 0; i < 12; ++i) {
    scan[static_cast<uint8_t>(digits_row[i])] = static_cast<uint8_t>(0x02 + i);
    scan[static_cast<uint8_t>(shifted_row[i])] = static_cast<uint8_t>(0x02 + i);
  }
  struct Pair {
    char plain, shifted;
    uint8_t code;
  };
  constexpr Pair kPunctuation[] = {{'[', '{', 0x1A},  {']', '}', 0x1B}, {';', ':', 0x27},
                                   {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B},
                                   {',', '<', 0x33},  {'.', '>', 0x34}, {'/', '?', 0x35}};
  for (const Pair& p : kPunctuation) {
    scan[static_cast<uint8_t>(p.plain)] = p.code;
    scan[static_cast<uint8_t>(p.shifted)] = p.code;
  }
  scan[' '] = 0x39;
  return scan;
}

constexpr std::array<uint8_t, 128> kAsciiScan = BuildAsciiScan();

// The keys that come as escape sequences, and their DOS codes plain, with
// Shift, with Ctrl and with Alt. Shifted cursor keys keep the plain code; the
// shift state travels beside it.
enum NamedKey {
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kNamedKeyCount
};

struct KeyCodes {
  KeyCode plain, shift, ctrl, alt;
};

constexpr std::array<KeyCodes, kNamedKeyCount> BuildNamedKeys() {
  std::array<KeyCodes, kNamedKeyCount> k{};
  k[kUp] = {kbUp, kbUp, kbCtrlUp, 0x9800};
  k[kDown] = {kbDown, kbDown, kbCtrlDown, 0xA000};
  k[kRight] = {kbRight, kbRight, kbCtrlRight, 0x9D00};
  k[kLeft] = {kbLeft, kbLeft, kbCtrlLeft, 0x9B00};
  k[kHome] = {kbHome, kbHome, kbCtrlHome, 0x9700};
  k[kEnd] = {kbEnd, kbEnd, kbCtrlEnd, 0x9F00};
  k[kPgUp] = {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900};
  k[kPgDn] = {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100};
  k[kIns] = {kbIns, kbShiftIns, kbCtrlIns, 0xA200};
  k[kDel] = {kbDel, kbShiftDel, kbCtrlDel, 0xA300};
  for (int i = 0; i < 10; ++i) {
    k[kF1 + i] = {static_cast<KeyCode>((0x3B + i) << 8), static_cast<KeyCode>((0x54 + i) << 8),
                  static_cast<KeyCode>((0x5E + i) << 8), static_cast<KeyCode>((0x68 + i) << 8)};
  }
  // F11 and F12 of the enhanced keyboard.
  k[kF11] = {0x8500, 0x8700, 0x8900, 0x8B00};
  k[kF12] = {0x8600, 0x8800, 0x8A00, 0x8C00};
  return k;
}

constexpr std::array<KeyCodes, kNamedKeyCount> kNamedKeys = BuildNamedKeys();

// The xterm modifier parameter m: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
uint8_t ShiftStateOfModifier(int m) {
  if (m < 2) return 0;
  int bits = m - 1;
  uint8_t state = 0;
  if (bits & 1) state |= kShiftDown;
  if (bits & (2 | 8)) state |= kAltDown;
  if (bits & 4) state |= kCtrlDown;
  return state;
}

KeyCode CodeOfNamedKey(NamedKey key, uint8_t shift_state) {
  const KeyCodes& codes = kNamedKeys[key];
  if (shift_state & kAltDown) return codes.alt;
  if (shift_state & kCtrlDown) return codes.ctrl;
  if (shift_state & kShiftDown) return codes.shift;
  return codes.plain;
}

// The numbers of an escape sequence's parameter string ("1;5"); an empty
// field is 0. At most eight are kept.
struct Params {
  int count = 0;
  int value[8] = {};
  int Get(int i, int fallback = 0) const { return i < count ? value[i] : fallback; }
};

Params ParseParams(std::string_view text) {
  Params p;
  if (text.empty()) return p;
  p.count = 1;
  for (char c : text) {
    if (c == ';') {
      if (p.count == 8) break;
      ++p.count;
    } else if (c >= '0' && c <= '9') {
      int& v = p.value[p.count - 1];
      if (v < 100000) v = v * 10 + (c - '0');
    }
  }
  return p;
}

// The key of a "CSI n ~" sequence (vt220, xterm, rxvt, Linux console), and
// whether that number implies Shift (the Linux console and rxvt send Shift-F3
// .. Shift-F10 as the numbers after F12).
bool TildeKey(int n, NamedKey* key, bool* shifted) {
  *shifted = false;
  switch (n) {
    case 1:
    case 7:
      *key = kHome;
      return true;
    case 2:
      *key = kIns;
      return true;
    case 3:
      *key = kDel;
      return true;
    case 4:
    case 8:
      *key = kEnd;
      return true;
    case 5:
      *key = kPgUp;
      return true;
    case 6:
      *key = kPgDn;
      return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      *key = static_cast<NamedKey>(kF1 + (n - 11));
      return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      *key = static_cast<NamedKey>(kF6 + (n - 17));
      return true;
    case 23:
      *key = kF11;
      return true;
    case 24:
      *key = kF12;
      return true;
    case 25:
    case 26:
      *key = static_cast<NamedKey>(kF3 + (n - 25));
      *shifted = true;
      return true;
    case 28:
    case 29:
      *key = static_cast<NamedKey>(kF5 + (n - 28));
      *shifted = true;
      return true;
    case 31:
    case 32:
    case 33:
    case 34:
      *key = static_cast<NamedKey>(kF7 + (n - 31));
      *shifted = true;
      return true;
    default:
      return false;
  }
}

// Final bytes shared by CSI and SS3 forms: arrows, Home/End, F1..F4.
bool LetterKey(uint8_t final_byte, NamedKey* key) {
  switch (final_byte) {
    case 'A':
      *key = kUp;
      return true;
    case 'B':
      *key = kDown;
      return true;
    case 'C':
      *key = kRight;
      return true;
    case 'D':
      *key = kLeft;
      return true;
    case 'H':
      *key = kHome;
      return true;
    case 'F':
      *key = kEnd;
      return true;
    case 'P':
      *key = kF1;
      return true;
    case 'Q':
      *key = kF2;
      return true;
    case 'R':
      *key = kF3;
      return true;
    case 'S':
      *key = kF4;
      return true;
    default:
      return false;
  }
}

bool IsContinuation(uint8_t b) { return b >= 0x80 && b <= 0xBF; }

}  // namespace

std::optional<InputEvent> CharacterKey(char32_t code_point) {
  InputEvent e;
  e.kind = InputKind::kKey;
  e.code_point = code_point;
  if (code_point >= 0x20 && code_point < 0x7F) {
    e.key = static_cast<KeyCode>(kAsciiScan[code_point] << 8 | code_point);
    return e;
  }
  if (code_point < 0x80) return std::nullopt;
  const uint8_t byte = base::UnicodeToCp437(code_point, 0);
  if (byte >= 0x80) {
    e.key = byte;
    return e;
  }
  if (byte != 0) return std::nullopt;
  switch (KindOf(code_point)) {
    case CharKind::kNarrow:
    case CharKind::kWide:
    case CharKind::kCombining:
      e.key = kbUnicodeChar;
      return e;
    default:
      return std::nullopt;
  }
}

void KeyDecoder::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  waited_ms_ = 0;
  Decode(false);
}

void KeyDecoder::Elapsed(int ms) {
  if (pending_.empty() || ms <= 0) return;
  waited_ms_ += ms;
  if (waited_ms_ >= kEscTimeoutMs) Decode(true);
}

int KeyDecoder::MsUntilTimeout() const {
  if (pending_.empty()) return -1;
  return waited_ms_ >= kEscTimeoutMs ? 0 : kEscTimeoutMs - waited_ms_;
}

std::optional<InputEvent> KeyDecoder::Next() {
  if (events_.empty()) return std::nullopt;
  InputEvent e = events_.front();
  events_.pop_front();
  return e;
}

void KeyDecoder::Decode(bool flush) {
  while (!pending_.empty()) {
    uint8_t b = static_cast<uint8_t>(pending_[0]);
    Parse result = Parse::kDone;
    if (b == 0x1B) {
      result = ParseEscape(flush);
    } else if (b >= 0x80) {
      result = ParseUtf8(flush);
    } else {
      ParseControlOrAscii(b);
      Consume(1);
    }
    if (result == Parse::kIncomplete) return;
  }
  waited_ms_ = 0;
}

void KeyDecoder::EmitKey(KeyCode key, uint8_t shift_state) {
  InputEvent e;
  e.kind = InputKind::kKey;
  e.key = key;
  e.shift_state = shift_state;
  events_.push_back(e);
}

void KeyDecoder::EmitAlt(uint8_t ch) {
  switch (ch) {
    case 0x7F:
    case 0x08:
      EmitKey(0x0E00, kAltDown);
      return;
    case '\r':
    case '\n':
      EmitKey(0x1C00, kAltDown);
      return;
    case '\t':
      EmitKey(0xA500, kAltDown);
      return;
    case 0x1B:
      EmitKey(0x0100, kAltDown);
      return;
    case ' ':
      EmitKey(kbAltSpace, kAltDown);
      return;
    default:
      break;
  }
  if (ch >= 0x80) return;
  uint8_t scan = kAsciiScan[ch];
  if (scan == 0) return;  // no Alt form: dropped
  // The top row's Alt codes (Alt-1 .. Alt-=) are 78h..83h.
  if (scan >= 0x02 && scan <= 0x0D) scan = static_cast<uint8_t>(scan + 0x76);
  EmitKey(static_cast<KeyCode>(scan << 8), kAltDown);
}

void KeyDecoder::ParseControlOrAscii(uint8_t b) {
  if (b >= 0x20 && b < 0x7F) {
    events_.push_back(*CharacterKey(b));
    return;
  }
  switch (b) {
    case 0x7F:
    case 0x08:
      EmitKey(kbBack);
      return;
    case 0x09:
      EmitKey(kbTab);
      return;
    case 0x0A:
    case 0x0D:
      EmitKey(kbEnter);
      return;
    case 0x00:
      EmitKey(0x0300, kCtrlDown);
      return;  // Ctrl-@ (Ctrl-Space)
    case 0x1C:
      EmitKey(0x2B1C, kCtrlDown);
      return;  // Ctrl-backslash
    case 0x1D:
      EmitKey(0x1B1D, kCtrlDown);
      return;  // Ctrl-]
    case 0x1E:
      EmitKey(0x071E, kCtrlDown);
      return;  // Ctrl-^
    case 0x1F:
      EmitKey(0x0C1F, kCtrlDown);
      return;  // Ctrl-_
    default:
      break;
  }
  if (b >= 0x01 && b <= 0x1A) {
    EmitKey(static_cast<KeyCode>(kAsciiScan['A' + b - 1] << 8 | b), kCtrlDown);
  }
}

void KeyDecoder::EmitModifiedCharacter(int ch, uint8_t state) {
  if (ch >= 0x80) {
    // A character beyond ASCII has no Ctrl or Alt form; with Shift alone it
    // is the character typed.
    if ((state & (kAltDown | kCtrlDown)) != 0 || ch > 0x10FFFF) return;
    if (std::optional<InputEvent> key = CharacterKey(static_cast<char32_t>(ch))) {
      events_.push_back(*key);
    }
    return;
  }
  if (ch <= 0) return;
  if (state & kAltDown) {
    EmitAlt(static_cast<uint8_t>(ch));
    return;
  }
  if (state & kCtrlDown) {
    // Ctrl with a letter is that letter's control key, Ctrl-I and Ctrl-J
    // included: the terminal told them from Tab and Enter.
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
      EmitKey(static_cast<KeyCode>(kAsciiScan[ch] << 8 | (ch & 0x1F)),
              static_cast<uint8_t>(state & (kCtrlDown | kShiftDown)));
      return;
    }
    if (ch >= '@' && ch < 0x7F) ch &= 0x1F;
  }
  if (ch == '\t' && (state & kShiftDown)) {
    EmitKey(kbShiftTab, kShiftDown);
    return;
  }
  if ((state & kShiftDown) && ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  if (ch == 0x1B) {
    EmitKey(kbEsc);
    return;
  }
  ParseControlOrAscii(static_cast<uint8_t>(ch));
}

KeyDecoder::Parse KeyDecoder::ParseEscape(bool flush) {
  if (pending_.size() < 2) {
    if (!flush) return Parse::kIncomplete;
    EmitKey(kbEsc);
    Consume(1);
    return Parse::kDone;
  }
  uint8_t b1 = static_cast<uint8_t>(pending_[1]);
  if (b1 == '[') return ParseCsi(flush);
  if (b1 == 'O') return ParseSs3(flush);
  switch (b1) {
    case 0x7F:
    case 0x08:
    case '\r':
    case '\n':
    case '\t':
      EmitAlt(b1);
      Consume(2);
      return Parse::kDone;
    default:
      break;
  }
  if (b1 < 0x20 || b1 >= 0x7F) {
    // Esc, then a key of its own (a second Esc, a control key, a UTF-8
    // character): Esc pressed twice must stay two Escs.
    EmitKey(kbEsc);
    Consume(1);
    return Parse::kDone;
  }
  EmitAlt(b1);
  Consume(2);
  return Parse::kDone;
}

KeyDecoder::Parse KeyDecoder::ParseCsi(bool flush) {
  const std::size_t size = pending_.size();
  if (size < 3) {
    if (!flush) return Parse::kIncomplete;
    EmitAlt('[');
    Consume(2);
    return Parse::kDone;
  }
  uint8_t b2 = static_cast<uint8_t>(pending_[2]);
  if (b2 == '[') {  // Linux console F1..F5: ESC [ [ A .. ESC [ [ E
    if (size < 4) {
      if (!flush) return Parse::kIncomplete;
      Consume(size);
      return Parse::kDone;
    }
    uint8_t c = static_cast<uint8_t>(pending_[3]);
    if (c >= 'A' && c <= 'E') EmitKey(kNamedKeys[kF1 + (c - 'A')].plain);
    Consume(4);
    return Parse::kDone;
  }
  if (b2 == 'M') return ParseX10Mouse(flush);

  std::size_t i = 2;
  for (; i < size; ++i) {
    uint8_t c = static_cast<uint8_t>(pending_[i]);
    if (c == '$') break;                   // rxvt's Shift final
    if (c >= 0x20 && c <= 0x3F) continue;  // parameters and intermediates
    break;
  }
  if (i == size) {
    if (!flush && size <= kMaxSequenceLength) return Parse::kIncomplete;
    Consume(size);
    return Parse::kDone;
  }
  uint8_t final_byte = static_cast<uint8_t>(pending_[i]);
  if (final_byte != '$' && (final_byte < 0x40 || final_byte > 0x7E)) {
    // Broken off by a byte that cannot be in a sequence: drop what came
    // before it and decode that byte on its own.
    Consume(i);
    return Parse::kDone;
  }
  std::string_view text(pending_.data() + 2, i - 2);

  if (!text.empty() && text[0] == '<') {  // SGR mouse: ESC [ < b ; x ; y M/m
    if (final_byte == 'M' || final_byte == 'm') {
      Params p = ParseParams(text.substr(1));
      if (p.count == 3) EmitMouse(p.Get(0), p.Get(1) - 1, p.Get(2) - 1, final_byte == 'm');
    }
    Consume(i + 1);
    return Parse::kDone;
  }
  // Private forms ("?", ">", "=") are terminal replies, and intermediates
  // other than rxvt's "$" are nothing we know.
  bool plain = true;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == ';')) plain = false;
  }
  Params p = ParseParams(text);
  Consume(i + 1);
  if (!plain) return Parse::kDone;

  NamedKey key;
  switch (final_byte) {
    case '~':
    case '$':
    case '^':
    case '@': {
      bool shifted = false;
      int n = p.Get(0);
      if (n == 27 && final_byte == '~' && p.count == 3) {
        // xterm's modifyOtherKeys form: ESC [ 27 ; m ; char ~
        EmitModifiedCharacter(p.Get(2), ShiftStateOfModifier(p.Get(1)));
        return Parse::kDone;
      }
      if (!TildeKey(n, &key, &shifted)) return Parse::kDone;
      uint8_t state = ShiftStateOfModifier(p.Get(1));
      if (final_byte == '$') state |= kShiftDown;
      if (final_byte == '^') state |= kCtrlDown;
      if (final_byte == '@') state |= kCtrlDown | kShiftDown;
      if (shifted) state |= kShiftDown;
      EmitKey(CodeOfNamedKey(key, state), state);
      return Parse::kDone;
    }
    case 'Z':
      EmitKey(kbShiftTab, kShiftDown);
      return Parse::kDone;
    case 'u':  // the CSI u form of a modified key: ESC [ char ; m u
      EmitModifiedCharacter(p.Get(0), ShiftStateOfModifier(p.Get(1, 1)));
      return Parse::kDone;
    case 'a':
    case 'b':
    case 'c':
    case 'd': {  // rxvt Shift+arrows
      constexpr NamedKey kArrows[] = {kUp, kDown, kRight, kLeft};
      EmitKey(CodeOfNamedKey(kArrows[final_byte - 'a'], kShiftDown), kShiftDown);
      return Parse::kDone;
    }
    case 'M':  // urxvt mouse: ESC [ b ; x ; y M, b with 32 added
      if (p.count == 3) EmitMouse(p.Get(0) - 32, p.Get(1) - 1, p.Get(2) - 1, false);
      return Parse::kDone;
    default:
      break;
  }
  // A cursor-position report, ESC [ row ; column R, ends like a modified F3,
  // whose first number is always 1 and whose modifier lies in 2..16.
  if (final_byte == 'R' && p.count >= 2 && (p.Get(0) != 1 || p.Get(1) < 2 || p.Get(1) > 16)) {
    return Parse::kDone;
  }
  if (LetterKey(final_byte, &key)) {
    // ESC [ 1 ; m X, and the older ESC [ m X.
    int m = p.count >= 2 ? p.Get(1) : p.Get(0);
    uint8_t state = ShiftStateOfModifier(m);
    EmitKey(CodeOfNamedKey(key, state), state);
  }
  return Parse::kDone;
}

KeyDecoder::Parse KeyDecoder::ParseSs3(bool flush) {
  const std::size_t size = pending_.size();
  if (size < 3) {
    if (!flush) return Parse::kIncomplete;
    EmitAlt('O');
    Consume(2);
    return Parse::kDone;
  }
  std::size_t i = 2;
  while (i < size && ((pending_[i] >= '0' && pending_[i] <= '9') || pending_[i] == ';')) ++i;
  if (i == size) {
    if (!flush && size <= kMaxSequenceLength) return Parse::kIncomplete;
    Consume(size);
    return Parse::kDone;
  }
  uint8_t final_byte = static_cast<uint8_t>(pending_[i]);
  if (final_byte < 0x40 || final_byte > 0x7E) {
    Consume(i);
    return Parse::kDone;
  }
  Params p = ParseParams(std::string_view(pending_.data() + 2, i - 2));
  Consume(i + 1);

  NamedKey key;
  if (LetterKey(final_byte, &key)) {
    // ESC O m X (older xterm) and ESC O 1 ; m X.
    int m = p.count >= 2 ? p.Get(1) : p.Get(0);
    uint8_t state = ShiftStateOfModifier(m);
    EmitKey(CodeOfNamedKey(key, state), state);
    return Parse::kDone;
  }
  // The keypad in application mode. The digits carry their keypad scan codes
  // as the PC's keypad does with Num Lock on.
  constexpr uint8_t kKeypadDigitScan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                            0x4C, 0x4D, 0x47, 0x48, 0x49};
  switch (final_byte) {
    case 'k':
      EmitKey(kbGrayPlus);
      break;
    case 'm':
      EmitKey(kbGrayMinus);
      break;
    case 'j':
      EmitKey(0x372A);
      break;  // gray *
    case 'o':
      EmitKey(0xE02F);
      break;  // gray /
    case 'M':
      EmitKey(kbEnter);
      break;
    case 'X':
      EmitKey(0x0D3D);
      break;  // keypad =
    case 'l':
      EmitKey(kbGrayPlus);
      break;  // vt220 keypad comma, where + sits
    case 'n':
      EmitKey(0x532E);
      break;  // keypad .
    case 'a':
    case 'b':
    case 'c':
    case 'd': {  // rxvt Ctrl+arrows
      constexpr NamedKey kArrows[] = {kUp, kDown, kRight, kLeft};
      EmitKey(CodeOfNamedKey(kArrows[final_byte - 'a'], kCtrlDown), kCtrlDown);
      break;
    }
    default:
      if (final_byte >= 'p' && final_byte <= 'y') {
        int digit = final_byte - 'p';
        EmitKey(static_cast<KeyCode>(kKeypadDigitScan[digit] << 8 | ('0' + digit)));
      }
      break;
  }
  return Parse::kDone;
}

KeyDecoder::Parse KeyDecoder::ParseX10Mouse(bool flush) {
  // ESC [ M b x y, each byte with 32 added; positions count from 1. The
  // three bytes are raw and may be anything, so a report cut short is
  // dropped whole when it times out.
  if (pending_.size() < 6) {
    if (!flush) return Parse::kIncomplete;
    Consume(pending_.size());
    return Parse::kDone;
  }
  int b = static_cast<uint8_t>(pending_[3]) - 32;
  int x = static_cast<uint8_t>(pending_[4]) - 33;
  int y = static_cast<uint8_t>(pending_[5]) - 33;
  Consume(6);
  if (b < 0) return Parse::kDone;
  EmitMouse(b, x, y, (b & 3) == 3 && (b & (32 | 64)) == 0);
  return Parse::kDone;
}

void KeyDecoder::EmitMouse(int code, int x, int y, bool release) {
  if (code & 64) return;  // wheel
  InputEvent e;
  e.position = Point{x < 0 ? 0 : x, y < 0 ? 0 : y};
  if (code & 4) e.shift_state |= kShiftDown;
  if (code & 8) e.shift_state |= kAltDown;
  if (code & 16) e.shift_state |= kCtrlDown;
  constexpr uint8_t kButtonBit[4] = {1, 4, 2, 0};  // left, middle, right, none
  uint8_t bit = kButtonBit[code & 3];
  if (code & 32) {
    e.kind = InputKind::kMouseMove;
    e.buttons = bit != 0 ? static_cast<uint8_t>(buttons_held_ | bit) : buttons_held_;
  } else if (release) {
    e.kind = InputKind::kMouseUp;
    // The X10 form does not say which button went up: all of them did.
    e.buttons = (bit != 0 && (code & 3) != 3) ? bit : buttons_held_;
    buttons_held_ = static_cast<uint8_t>(buttons_held_ & ~e.buttons);
  } else {
    if (bit == 0) return;
    buttons_held_ |= bit;
    e.kind = InputKind::kMouseDown;
    e.buttons = buttons_held_;
  }
  events_.push_back(e);
}

KeyDecoder::Parse KeyDecoder::ParseUtf8(bool flush) {
  const uint8_t b0 = static_cast<uint8_t>(pending_[0]);
  std::size_t len = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF)
    len = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF)
    len = 3;
  else if (b0 >= 0xF0 && b0 <= 0xF4)
    len = 4;

  auto meta = [&] {
    EmitAlt(static_cast<uint8_t>(b0 & 0x7F));
    Consume(1);
    return Parse::kDone;
  };
  if (len == 0) return meta();
  char32_t cp = b0 & (0xFF >> (len + 1));
  for (std::size_t k = 1; k < len; ++k) {
    if (k >= pending_.size()) {
      if (!flush) return Parse::kIncomplete;
      return meta();
    }
    uint8_t c = static_cast<uint8_t>(pending_[k]);
    bool ok = IsContinuation(c);
    if (k == 1) {  // no overlong forms, no surrogates, nothing past U+10FFFF
      if (b0 == 0xE0) ok = c >= 0xA0 && c <= 0xBF;
      if (b0 == 0xED) ok = c >= 0x80 && c <= 0x9F;
      if (b0 == 0xF0) ok = c >= 0x90 && c <= 0xBF;
      if (b0 == 0xF4) ok = c >= 0x80 && c <= 0x8F;
    }
    if (!ok) return meta();
    cp = (cp << 6) | (c & 0x3F);
  }
  Consume(len);
  if (std::optional<InputEvent> key = CharacterKey(cp)) events_.push_back(*key);
  return Parse::kDone;
}

}  // namespace tv
