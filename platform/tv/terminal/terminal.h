#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/tv/terminal/char_width.h"
#include "platform/tv/terminal/keys.h"

namespace tv {

// One character cell of the text screen: a character and a PC text attribute
// (background in the high nibble, foreground in the low).
//
// The character is a byte of the DOS code page, `ch`, as almost everything
// on the screen is (menus, boxes, the reader's rows), or, when `code_point`
// is set, any Unicode character. The byte stays the cell's main form, rather
// than every cell holding a code point mapped from the byte when drawn, so
// that code-page drawing is what it always was, a byte stored per cell with
// no table in the way, every reader of `ch` keeps its meaning, and the code
// point costs nothing until a view draws Unicode text
// (DrawBuffer::MoveText, which stores ASCII as bytes too). A Unicode cell
// keeps '?' in `ch`, which is what a reader of bytes sees of it.
//
// A wide character takes two cells: its own, and after it one whose
// `code_point` is kWideRightHalf. A half without its other half (one
// overwritten, or cut off by a window's edge) shows as a blank.
//
// `mark` is a combining mark drawn over the character (a BMP code point; 0:
// none); one is kept per cell, further ones are dropped.
inline constexpr char32_t kWideRightHalf = 0xFFFFFFFF;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  uint16_t mark = 0;
  char32_t code_point = 0;  // 0: the cell shows the code-page byte `ch`
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Whether the cell holds the left half of a wide character (the right half,
// kWideRightHalf, is expected in the next cell).
inline bool IsWideLeftHalf(const Cell& cell) {
  return cell.code_point != 0 && cell.code_point != kWideRightHalf &&
         KindOf(cell.code_point) == CharKind::kWide;
}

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
  kKey,         // key, shift_state, code_point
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
  // The Unicode character a typed key stands for, 0 for none (a control, a
  // named key, an Alt combination).
  char32_t code_point = 0;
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
