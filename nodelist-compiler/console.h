#pragma once

// The compiler's screen: everything it tells the user goes through one
// buffered Console, and a spinner shows that a long pass is alive.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/clock.h"

namespace nodelist {

// Where the console's bytes finally go.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// Writes to an open file descriptor (standard output); a failing write is
// dropped, as screen output of a console program is.
class FileDescriptorSink final : public OutputSink {
 public:
  explicit FileDescriptorSink(int fd) : fd_(fd) {}
  void Write(std::string_view bytes) override;

 private:
  int fd_;
};

// Buffered output with the screen's meaning of a backspace: a backspace takes
// back the last character of the line when that is still in the buffer, is
// passed on when the character was already shown, and does nothing at the
// start of a line. A file or pipe therefore gets the text a terminal would
// show, without the spinner's backspaces. A terminal gets each line at its
// end (and the spinner when it is drawn); a file gets large chunks.
class Console {
 public:
  Console(OutputSink& sink, bool is_terminal) : sink_(sink), is_terminal_(is_terminal) {}
  ~Console() { Flush(); }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void Write(std::string_view text);
  void Flush();
  // Ends the current line when something is on it.
  void FinishLine();
  bool is_terminal() const { return is_terminal_; }

 private:
  bool LineOpen() const;

  OutputSink& sink_;
  bool is_terminal_;
  std::string buffer_;
  bool shown_line_open_ = false;  // what was flushed ends inside a line
};

// The one-character sign of life: "/", "-", "\", "|". Every line, record
// and comparison makes a step, millions in a pass, so the spinner is drawn
// only on a terminal and at most 20 times a second, each drawing showing the
// next face in turn. The clock is read every kStepsPerClockRead steps so
// that a step costs next to nothing.
class Spinner {
 public:
  static constexpr int kStepsPerClockRead = 256;
  static constexpr uint64_t kRedrawIntervalMs = 50;

  Spinner(Console& console, const os::Clock& clock)
      : console_(console), clock_(clock), draws_(console.is_terminal()) {}

  void Step() {
    if (draws_ && --until_clock_read_ <= 0) Redraw();
  }

  uint64_t redraws() const { return redraws_; }

 private:
  static constexpr char kFaces[4] = {'/', '-', '\\', '|'};
  void Redraw();

  Console& console_;
  const os::Clock& clock_;
  bool draws_;
  int face_ = 0;
  int until_clock_read_ = 1;  // the first step reads the clock and draws
  bool drawn_ = false;
  uint64_t last_redraw_ms_ = 0;
  uint64_t redraws_ = 0;
};

}  // namespace nodelist
