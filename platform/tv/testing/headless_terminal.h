#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/clock.h"
#include "platform/tv/terminal/terminal.h"

namespace tv::testing {

// A terminal in memory for tests: any size, the last presented frame kept
// for inspection, input taken from a script. Script steps are appended with
// the fluent calls below and consumed one per ReadInput call. When the
// script has run dry, ReadInput returns kEndOfInput (the framework then
// ends every loop) and, unless the test announced it with
// ExpectEndOfInput(), the test fails with a dump of the screen.
class HeadlessTerminal final : public Terminal {
 public:
  explicit HeadlessTerminal(ScreenSize size = {80, 25}, os::FakeClock* clock = nullptr);
  ~HeadlessTerminal() override;

  // Script steps.
  HeadlessTerminal& Key(KeyCode code, uint8_t shift = 0);
  HeadlessTerminal& Keys(std::initializer_list<KeyCode> codes);
  // Each byte as the key that types it (character and scan code).
  HeadlessTerminal& Type(std::string_view text);
  // UTF-8 text as a terminal sends it, through the key decoder: each
  // character as the key event the program gets for it (code point set),
  // those the decoder drops left out.
  HeadlessTerminal& TypeUtf8(std::string_view text);
  HeadlessTerminal& MouseDown(int x, int y, uint8_t buttons = 1, bool double_click = false);
  HeadlessTerminal& MouseUp(int x, int y);
  HeadlessTerminal& MouseMove(int x, int y);
  // Press and release at one cell.
  HeadlessTerminal& Click(int x, int y);
  // `count` polls that find no input (the program runs its idle work).
  HeadlessTerminal& Idle(int count = 1);
  // Moves the fake clock forward, then one idle poll.
  HeadlessTerminal& AdvanceClock(uint64_t ms);
  // Changes the size and reports a resize.
  HeadlessTerminal& Resize(int columns, int rows);
  // Runs `step` when the script reaches it (then one idle poll); the screen
  // then shows everything the program drew before it waited for input.
  HeadlessTerminal& Then(std::function<void()> step);
  // The test means the script to run dry (for example to see that a box
  // without buttons waits until the end of input).
  HeadlessTerminal& ExpectEndOfInput();

  bool ScriptDone() const { return script_.empty(); }
  bool InputEnded() const { return ended_; }

  // The screen as last presented.
  int columns() const { return size_.columns; }
  int rows() const { return size_.rows; }
  Cell CellAt(int x, int y) const;
  uint8_t AttrAt(int x, int y) const { return CellAt(x, y).attr; }
  // A row (or part of it) as CP437 bytes.
  std::string RowBytes(int y) const;
  std::string Bytes(int x, int y, int length) const;
  // A row as UTF-8: a code-page cell through the CP437 glyph table, a
  // Unicode cell as its character (with its combining mark), the right half
  // of a wide character as nothing, since its left half stands for both
  // columns, and a half without its other half as a blank.
  std::string RowText(int y) const;
  std::string Text(int x, int y, int length) const;
  // Every row as UTF-8 text, with row numbers.
  std::string Dump() const;
  Point cursor() const { return cursor_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool cursor_block() const { return cursor_block_; }
  int present_count() const { return present_count_; }
  int suspend_count() const { return suspend_count_; }
  bool suspended() const { return suspended_; }

  // Terminal.
  ScreenSize Size() const override { return size_; }
  void Present(std::span<const Cell> cells, Point cursor, bool cursor_visible) override;
  void SetBlockCursor(bool block) override { cursor_block_ = block; }
  std::optional<InputEvent> ReadInput(int timeout_ms) override;
  void Suspend() override;
  void Resume() override;

 private:
  void AppendCellText(int x, int y, std::string& out) const;

  struct Step {
    enum class Kind { kInput, kIdle, kClock, kResize, kCall } kind = Kind::kIdle;
    InputEvent input;
    uint64_t ms = 0;
    ScreenSize size;
    std::function<void()> call;
  };

  ScreenSize size_;
  os::FakeClock* clock_;
  std::vector<Cell> screen_;
  Point cursor_;
  bool cursor_visible_ = false;
  bool cursor_block_ = false;
  std::deque<Step> script_;
  bool expect_end_ = false;
  bool ended_ = false;
  int present_count_ = 0;
  int suspend_count_ = 0;
  bool suspended_ = false;
};

}  // namespace tv::testing
