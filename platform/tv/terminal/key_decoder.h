#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tv/terminal/terminal.h"

namespace tv {

// Turns the bytes a terminal sends into DOS-form key and mouse events. Pure:
// the driver feeds it what it read and tells it how much time went by while
// nothing came, so that a lone Esc can be told from the first byte of an
// Alt+key or of an escape sequence.
//
// What it understands:
// - printable ASCII, with the US-keyboard scan code (so '+' on the main
//   keyboard is 0D2Bh, never the gray-plus code); UTF-8 characters as their
//   code-page byte (character alone, no scan code), or as kbUnicodeChar when
//   the code page has none; every typed character carries its code point
//   (see CharacterKey);
// - CR and LF (Enter), Tab, Backspace (7Fh and 08h), Ctrl+letter, Esc;
// - Alt+key as Esc prefix and as 8-bit meta bytes (a byte of 80h and above
//   that does not start valid UTF-8);
// - the xterm, vt220, rxvt and Linux-console forms of F1..F12, arrows,
//   Home/End, PgUp/PgDn, Ins/Del, with the xterm modifier parameter
//   (ESC [ 1 ; m X and ESC [ n ; m ~) and rxvt's $ ^ @ finals;
// - the keypad in application mode: ESC O k and ESC O m are the gray + and -
//   (kbGrayPlus, kbGrayMinus), ESC O M Enter, ESC O p..y digits;
// - xterm mouse reports, SGR (1006) and legacy X10, as presses, releases and
//   moves with 0-based cell positions (the wheel is ignored);
// - keys with their modifiers reported apart, in xterm's modifyOtherKeys form
//   (ESC [ 27 ; m ; char ~) and the CSI u form (ESC [ char ; m u): there
//   Ctrl-I and Ctrl-J are their own keys, not Tab and Enter. The driver does
//   not ask the terminal for them; a terminal set up to send them does.
// Anything else that starts with Esc is swallowed whole; its bytes never
// come out as keys. Terminal replies (private forms, cursor-position reports
// that cannot be a modified F3) are swallowed too.
// The key event of a typed character: printable ASCII with its scan code, a
// character of the code page's upper half as that byte, any other printable
// character (a wide one and a combining mark included) as kbUnicodeChar;
// each with `code_point` set. Nothing for a control, a format or
// unprintable code point, and for a glyph of the code page's lower half
// (U+263A is byte 01h, which would read as Ctrl-A): those are dropped.
std::optional<InputEvent> CharacterKey(char32_t code_point);

class KeyDecoder {
 public:
  // How long an Esc waits for the rest of a sequence, as terminals do.
  static constexpr int kEscTimeoutMs = 50;
  // A sequence longer than this without its final byte is dropped.
  static constexpr std::size_t kMaxSequenceLength = 64;

  void Feed(std::string_view bytes);
  // `ms` milliseconds went by without new bytes. Once the bytes waiting for
  // completion have waited kEscTimeoutMs, they are decided: a lone Esc is
  // kbEsc, Esc and one more byte is Alt+that byte, a partial sequence is
  // dropped.
  void Elapsed(int ms);

  // True while bytes wait for more to complete them (the driver should then
  // call Elapsed after at most MsUntilTimeout() without input).
  bool WaitingForMore() const { return !pending_.empty(); }
  int MsUntilTimeout() const;

  bool HasEvent() const { return !events_.empty(); }
  std::optional<InputEvent> Next();

 private:
  enum class Parse { kDone, kIncomplete };

  void Decode(bool flush);
  // Each parser looks at pending_ from the start; it either consumes bytes
  // (emitting zero or more events) and returns kDone, or returns kIncomplete
  // without consuming anything.
  Parse ParseEscape(bool flush);
  Parse ParseCsi(bool flush);
  Parse ParseSs3(bool flush);
  Parse ParseX10Mouse(bool flush);
  Parse ParseUtf8(bool flush);
  void ParseControlOrAscii(uint8_t byte);

  void EmitKey(KeyCode key, uint8_t shift_state = 0);
  void EmitAlt(uint8_t ch);
  // A character with the modifiers the terminal reported beside it.
  void EmitModifiedCharacter(int ch, uint8_t state);
  void EmitMouse(int code, int x, int y, bool release);
  void Consume(std::size_t n) { pending_.erase(0, n); }

  std::string pending_;
  int waited_ms_ = 0;
  uint8_t buttons_held_ = 0;
  std::deque<InputEvent> events_;
};

}  // namespace tv
