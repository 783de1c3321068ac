#pragma once

#include <cstdint>
#include <string_view>

#include "platform/tv/event.h"

// Helpers for the texts of menus, buttons, labels and status items, where a
// pair of '~' marks the highlighted part ("~A~bout": A is the hot key).
namespace tv {

// The number of cells the text takes (the '~' marks take none).
int CStrLen(std::string_view text);
// The hot key of a text: the byte after its first '~', upper-cased; 0 when
// it has none.
uint8_t HotKeyOf(std::string_view text);
// The character an Alt key stands for: 'A'..'Z' for Alt+letter, '0'..'9'
// for Alt+digit, F0h (the system menu's title) for Alt-Space; 0 otherwise.
uint8_t AltCharOf(KeyCode code);
// The key code a typed character has on the PC keyboard: the character in
// the low byte, the scan code of its key (0 where none is known) in the high.
KeyCode KeyCodeOfChar(uint8_t ch);
// Whether a key-down event presses the hot key `hot`: Alt with that letter
// always, the plain letter only when `plain_letter` is true.
bool PressesHotKey(const Event& event, uint8_t hot, bool plain_letter);

}  // namespace tv
