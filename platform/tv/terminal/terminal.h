#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/tv/terminal/keys.h"

namespace tv {

// One character cell of the text screen: a byte of the DOS code page and a
// PC text attribute (background in the high nibble, foreground in the low).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct ScreenSize {
  int columns = 80;
  int rows = 25;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

enum class InputKind {
  kKey,         // key, shift_state
  kMouseDown,   // position, buttons (bit 0 left, bit 1 right), double_click
  kMouseUp,     // position
  kMouseMove,   // position, buttons held
  kResize,      // the terminal changed size; Size() tells the new one
  kEndOfInput,  // no more input will ever come (a test script ran dry)
};

struct InputEvent {
  InputKind kind = InputKind::kKey;
  KeyCode key = kbNoKey;
  uint8_t shift_state = 0;
  Point position;
  uint8_t buttons = 0;
  bool double_click = false;
};

// The screen and keyboard the framework draws on and reads from. The ncurses
// driver and the headless test terminal implement it.
class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual ScreenSize Size() const = 0;
  // Shows a whole frame: Size().columns * Size().rows cells, row by row.
  virtual void Present(std::span<const Cell> cells, Point cursor, bool cursor_visible) = 0;
  // The cursor's shape from the next frame on: a block while typing
  // overwrites, else an underline. A terminal that cannot change the shape
  // ignores it.
  virtual void SetBlockCursor(bool block) { (void)block; }
  // Waits at most timeout_ms (0: do not wait) for the next input event;
  // nothing when none came in time.
  virtual std::optional<InputEvent> ReadInput(int timeout_ms) = 0;
  // Gives the terminal back to the shell for a child program, and takes it
  // again afterwards; the next Present draws the whole screen.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

}  // namespace tv
