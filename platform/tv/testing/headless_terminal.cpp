/*
 * Plays a scripted user and records what the program under test shows. The fluent calls append
 * steps to one queue, and ReadInput takes a single step off its front per call, turning it into an
 * event or into a side effect followed by an empty poll. Present replaces the stored screen, which
 * CellAt reads with bounds checks; the byte, text and dump readers are all built on it. The size,
 * the clock and the callbacks change only when their step is reached, so steps queued earlier
 * still run against the old state.
 */
#include "platform/tv/testing/headless_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/cp437.h"
#include "platform/tv/terminal/key_decoder.h"
#include "platform/tv/text.h"

namespace tv::testing {

HeadlessTerminal::HeadlessTerminal(ScreenSize size, os::FakeClock* clock)
    : size_(size), clock_(clock), screen_(static_cast<size_t>(size.columns * size.rows)) {}

HeadlessTerminal::~HeadlessTerminal() = default;

HeadlessTerminal& HeadlessTerminal::Key(KeyCode code, uint8_t shift) {
  Step s;
  s.kind = Step::Kind::kInput;
  s.input.kind = InputKind::kKey;
  s.input.key = code;
  s.input.shift_state = shift;
  script_.push_back(std::move(s));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Keys(std::initializer_list<KeyCode> codes) {
  for (KeyCode c : codes) Key(c);
  return *this;
}

// The cast keeps bytes from 80h up from turning negative where char is signed.
HeadlessTerminal& HeadlessTerminal::Type(std::string_view text) {
  for (char c : text) Key(KeyCodeOfChar(static_cast<uint8_t>(c)));
  return *this;
}

// The decoder gets the whole text and then the full timeout before the first event is taken, so no
// real time has to pass. It is local to the call: a sequence split over two calls is not joined.
HeadlessTerminal& HeadlessTerminal::TypeUtf8(std::string_view text) {
  KeyDecoder decoder;
  decoder.Feed(text);
  decoder.Elapsed(KeyDecoder::kEscTimeoutMs);
  while (std::optional<InputEvent> e = decoder.Next()) {
    Step s;
    s.kind = Step::Kind::kInput;
    s.input = *e;
    script_.push_back(std::move(s));
  }
  return *this;
}

HeadlessTerminal& HeadlessTerminal::MouseDown(int x, int y, uint8_t buttons, bool double_click) {
  Step s;
  s.kind = Step::Kind::kInput;
  s.input.kind = InputKind::kMouseDown;
  s.input.position = {x, y};
  s.input.buttons = buttons;
  s.input.double_click = double_click;
  script_.push_back(std::move(s));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::MouseUp(int x, int y) {
  Step s;
  s.kind = Step::Kind::kInput;
  s.input.kind = InputKind::kMouseUp;
  s.input.position = {x, y};
  script_.push_back(std::move(s));
  return *this;
}

// Leaves `buttons` at 0, so the event reports no button held.
HeadlessTerminal& HeadlessTerminal::MouseMove(int x, int y) {
  Step s;
  s.kind = Step::Kind::kInput;
  s.input.kind = InputKind::kMouseMove;
  s.input.position = {x, y};
  script_.push_back(std::move(s));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Click(int x, int y) { return MouseDown(x, y).MouseUp(x, y); }

// A default Step is already of kind kIdle. A count of zero or less appends nothing.
HeadlessTerminal& HeadlessTerminal::Idle(int count) {
  for (int i = 0; i < count; ++i) script_.push_back(Step{});
  return *this;
}

HeadlessTerminal& HeadlessTerminal::AdvanceClock(uint64_t ms) {
  Step s;
  s.kind = Step::Kind::kClock;
  s.ms = ms;
  script_.push_back(std::move(s));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Resize(int columns, int rows) {
  Step s;
  s.kind = Step::Kind::kResize;
  s.size = {columns, rows};
  script_.push_back(std::move(s));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Then(std::function<void()> step) {
  Step s;
  s.kind = Step::Kind::kCall;
  s.call = std::move(step);
  script_.push_back(std::move(s));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::ExpectEndOfInput() {
  expect_end_ = true;
  return *this;
}

// Cells lie row by row: on 80 columns, (3, 2) is index 163. Outside the screen the answer is a
// default blank, which lets the callers below look one cell past either edge without checks.
Cell HeadlessTerminal::CellAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_.columns || y >= size_.rows) return Cell{};
  return screen_[static_cast<size_t>(y * size_.columns + x)];
}

// Columns past the edge read as spaces, so the result is `length` bytes long even when the range
// leaves the screen.
std::string HeadlessTerminal::Bytes(int x, int y, int length) const {
  std::string s;
  for (int i = 0; i < length; ++i) s.push_back(static_cast<char>(CellAt(x + i, y).ch));
  return s;
}

std::string HeadlessTerminal::RowBytes(int y) const { return Bytes(0, y, size_.columns); }

namespace {

// Standard UTF-8: six bits per continuation byte, the rest in the lead byte. 0x0301 becomes CC 81,
// and 0x65E5 becomes E6 97 A5.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

// Neighbours are looked up on the screen, not within the range being read: text that starts on the
// right half of an intact wide character gets nothing for that cell.
void HeadlessTerminal::AppendCellText(int x, int y, std::string& out) const {
  const Cell cell = CellAt(x, y);
  if (cell.code_point == kWideRightHalf) {
    // Drawn with the character before it; alone, a blank.
    if (!IsWideLeftHalf(CellAt(x - 1, y))) out.push_back(' ');
    return;
  }
  if (cell.code_point == 0) {
    // Falls through to the mark below, since a code-page byte can carry one too.
    base::AppendCp437AsUtf8(cell.ch, out);
  } else if (IsWideLeftHalf(cell) && CellAt(x + 1, y).code_point != kWideRightHalf) {
    // A left half that lost its right half, or stands in the last column. The early return drops
    // its mark as well.
    out.push_back(' ');
    return;
  } else {
    AppendUtf8(cell.code_point, out);
  }
  if (cell.mark != 0) AppendUtf8(cell.mark, out);
}

std::string HeadlessTerminal::Text(int x, int y, int length) const {
  std::string s;
  for (int i = 0; i < length; ++i) AppendCellText(x + i, y, s);
  return s;
}

std::string HeadlessTerminal::RowText(int y) const { return Text(0, y, size_.columns); }

std::string HeadlessTerminal::Dump() const {
  std::string out;
  for (int y = 0; y < size_.rows; ++y) {
    // Rows below 100 get a three-byte prefix, such as " 0|", which tests that cut the dump at
    // fixed offsets count on.
    char n[16];
    std::snprintf(n, sizeof n, "%2d|", y);
    out += n;
    out += RowText(y);
    out += "|\n";
  }
  return out;
}

void HeadlessTerminal::Present(std::span<const Cell> cells, Point cursor, bool cursor_visible) {
  const size_t n = static_cast<size_t>(size_.columns * size_.rows);
  // Blanking first means a frame shorter than the screen leaves spaces rather than remains of the
  // previous one; a longer frame is cut off at n.
  screen_.assign(n, Cell{});
  std::copy_n(cells.begin(), std::min(n, cells.size()), screen_.begin());
  cursor_ = cursor;
  cursor_visible_ = cursor_visible;
  ++present_count_;
}

// The timeout is ignored: an idle step returns at once, so tests do not sleep.
std::optional<InputEvent> HeadlessTerminal::ReadInput(int) {
  if (script_.empty()) {
    // `ended_` limits the failure to the first dry read. Later reads still return kEndOfInput, so
    // nested loops can each see it and finish.
    if (!ended_ && !expect_end_) {
      ADD_FAILURE() << "The input script ran dry while the program waits for input.\n" << Dump();
    }
    ended_ = true;
    InputEvent e;
    e.kind = InputKind::kEndOfInput;
    return e;
  }
  // The step leaves the queue before it runs, so a callback may append further steps to the
  // script.
  Step s = std::move(script_.front());
  script_.pop_front();
  switch (s.kind) {
    case Step::Kind::kInput:
      return s.input;
    case Step::Kind::kIdle:
      return std::nullopt;
    case Step::Kind::kClock:
      if (clock_ != nullptr) {
        clock_->AdvanceMs(s.ms);
      } else {
        ADD_FAILURE() << "AdvanceClock needs the HeadlessTerminal to be given the FakeClock";
      }
      return std::nullopt;
    case Step::Kind::kResize: {
      // The old contents are dropped, and the screen stays blank in the new size until the next
      // Present.
      size_ = s.size;
      screen_.assign(static_cast<size_t>(size_.columns * size_.rows), Cell{});
      InputEvent e;
      e.kind = InputKind::kResize;
      return e;
    }
    case Step::Kind::kCall:
      if (s.call) s.call();
      return std::nullopt;
  }
  return std::nullopt;
}

// The stored screen is kept, and the count goes on growing over several suspends, so a test can
// tell afterwards that one took place.
void HeadlessTerminal::Suspend() {
  suspended_ = true;
  ++suspend_count_;
}

void HeadlessTerminal::Resume() { suspended_ = false; }

}  // namespace tv::testing
