#pragma once

#include <cstdint>

#include "platform/tv/commands.h"
#include "platform/tv/rect.h"
#include "platform/tv/terminal/keys.h"

namespace tv {

// Event classes (Event::what); several can be or-ed into a mask.
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;  // repeats while a button is held
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;

inline constexpr uint16_t evMouse = 0x000F;
inline constexpr uint16_t evKeyboard = 0x0010;
inline constexpr uint16_t evMessage = 0xFF00;

// Mouse events go to the view under the pointer; keys and commands follow
// the focus; broadcasts go to every view of a group.
inline constexpr uint16_t kPositionalEvents = evMouse;
inline constexpr uint16_t kFocusedEvents = evKeyboard | evCommand;

inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;

struct Event {
  uint16_t what = evNothing;
  // evKeyDown: the DOS key code (scan code high, character low) and the
  // shift state (kShiftDown, kCtrlDown, kAltDown).
  KeyCode key_code = kbNoKey;
  uint8_t shift_state = 0;
  // evKeyDown: the Unicode character typed, 0 for none. key_code holds its
  // code-page byte as character where it has one, else it is kbUnicodeChar;
  // a view that takes any character reads this one.
  char32_t code_point = 0;
  // Mouse events: position in screen coordinates, buttons held.
  Point where;
  uint8_t buttons = 0;
  bool double_click = false;
  // evCommand / evBroadcast: the command and an optional pointer whose
  // meaning depends on the command (for most, the view that sent it).
  // ClearEvent puts the handling view here.
  uint16_t command = 0;
  void* info = nullptr;

  uint8_t char_code() const { return static_cast<uint8_t>(key_code & 0xFF); }
  uint8_t scan_code() const { return static_cast<uint8_t>(key_code >> 8); }

  static Event Key(KeyCode code, uint8_t shift = 0) {
    Event e;
    e.what = evKeyDown;
    e.key_code = code;
    e.shift_state = shift;
    return e;
  }
  // A typed character as the keyboard decoder reports it (CharacterKey):
  // its code-page key where it has one, else kbUnicodeChar, with the code
  // point beside it; an evNothing event for a character that is dropped.
  static Event Character(char32_t code_point);
  static Event Command(uint16_t command, void* info = nullptr) {
    Event e;
    e.what = evCommand;
    e.command = command;
    e.info = info;
    return e;
  }
  static Event Broadcast(uint16_t command, void* info = nullptr) {
    Event e;
    e.what = evBroadcast;
    e.command = command;
    e.info = info;
    return e;
  }
};

}  // namespace tv
