#pragma once

#include <signal.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/status.h"
#include "platform/os/signal_watch.h"
#include "platform/tv/ncurses/cell_mapping.h"
#include "platform/tv/terminal/double_click.h"
#include "platform/tv/terminal/key_decoder.h"
#include "platform/tv/terminal/terminal.h"

// Curses' own types stay out of this header: only ncurses_terminal.cpp
// includes curses.
struct screen;

namespace tv {

// The real terminal, through ncursesw, on the process's standard input and
// output.
//
// Output: a code-page cell goes through the code-page glyph table as a wide
// character, so a control byte of a message is shown as its picture and
// never reaches the terminal as a control code. A Unicode cell is drawn as
// its character when that is printable (ShownCodePoint), else as U+FFFD;
// a wide character from its left half over both columns, and a half
// without its other half as a blank, so that curses' idea of the columns,
// and the terminal's, stays the grid's. A character the C library gives
// another width than the framework's table is drawn as '?'. Without a
// UTF-8 locale the cells become line-drawing characters or ASCII
// look-alikes, and a Unicode character without a code-page look-alike '?'. Attributes map
// to colours as MapAttribute (cell_mapping.h) says; colour pairs are made
// once per combination and kept. Present touches only the cells that
// changed since the last frame.
//
// Input: the terminal is in raw mode and the driver reads its bytes itself,
// through the KeyDecoder; curses' own key handling is off. xterm mouse
// reporting (presses, drags, SGR coordinates) and the application keypad
// (so the keypad's gray + and - are told from the main keyboard's) are
// switched on while the program runs and off whenever the shell has the
// terminal. Whenever the terminal is given away (the end, a child program, a
// stop), what it had sent for the program up to then, mouse reports and
// keys in flight included, is read and dropped before echo comes back on,
// so none of it shows on the screen or reaches the next program as typed
// input. A change of size arrives as a kResize event; the signal is
// taken through a signalfd, so no signal handler and no global state is
// involved. Ctrl-C, Ctrl-Z and Ctrl-S arrive as keys. Double clicks are
// marked here (DoubleClickDetector), since terminals do not report them.
//
// Given a SignalWatch, the driver also acts on what it noted: a terminating
// signal ends the input (kEndOfInput, as when the terminal itself goes away,
// so the program shuts down in order); a stop gives the terminal back, stops
// the process and, once continued, takes the terminal again and asks for a
// full redraw (kResize). A stop that comes while a child program has the
// terminal is dropped: the child was the one stopped.
class NcursesTerminal final : public Terminal {
 public:
  // Takes over the terminal. Fails, with a message for the user, when
  // standard input or output is not a terminal or curses cannot start on it
  // (for example an unknown TERM, or one without cursor addressing). Sets the character-type locale from the
  // environment, which is what makes UTF-8 output possible.
  // `signals`, when given, must outlive the terminal; create it first, so that
  // curses finds the handlers in place and installs none of its own.
  static base::Result<std::unique_ptr<NcursesTerminal>> Open(os::SignalWatch* signals = nullptr);

  // Gives the terminal back (Restore).
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  ScreenSize Size() const override;
  void Present(std::span<const Cell> cells, Point cursor, bool cursor_visible) override;
  // Through the terminal's cursor-style capability (Ss), where it has one.
  void SetBlockCursor(bool block) override;
  // A negative timeout waits until an event comes.
  std::optional<InputEvent> ReadInput(int timeout_ms) override;
  void Suspend() override;
  void Resume() override;

  // Leaves the terminal as the shell expects it: mouse reporting and
  // application keypad off, what the terminal had sent for the program read
  // and dropped, curses ended, the signal mask as it was. Safe to
  // call more than once; the object is unusable afterwards. A main's safety
  // net calls it (or just lets the object be destroyed).
  void Restore();

  // True when cells are drawn as Unicode glyphs (a UTF-8 locale).
  bool unicode() const { return unicode_; }
  // True once a read from the terminal failed or met its end.
  bool lost() const { return lost_; }

 private:
  NcursesTerminal() = default;
  base::Status Start();
  void EnterProgramModes();
  void LeaveProgramModes();
  // Reads and drops what the terminal sent up to now, asking it for its
  // cursor position and waiting (a while at most) for the answer where its
  // description says it can answer.
  void DropInputInFlight();
  // For the shell, a child program or a stop: the program's modes off, the
  // input meant for the program dropped, curses ended.
  void GiveTerminalAway();
  // The end, when the program has drawn nothing since a child had the
  // terminal: the modes off and the input dropped, the child's output left
  // on the screen as it is.
  void HandBackUndrawn();
  // Reads the terminal's size and, when it changed, resizes curses and
  // queues a kResize event.
  void CheckSize();
  // Acts on what the signal watch noted.
  void TakeSignals();
  // The program's modes back, the size checked, the next frame drawn whole.
  void TakeTerminalBack();
  // Back from a stop: that, and a full redraw at once.
  void Continue();
  // One cell: a code-page byte, a narrow Unicode character, or a lone half
  // of a wide character (a blank).
  void DrawCell(int x, int y, Cell cell);
  // A wide character over its two columns.
  void DrawWide(int x, int y, Cell cell);
  // Through curses' wide-character calls, with the cell's combining mark
  // where it has one that can be shown.
  void PutGlyph(int x, int y, char32_t glyph, uint16_t mark, uint8_t attr);
  void PutAscii(int x, int y, AsciiGlyph glyph, uint8_t attr);
  // Curses' attributes and colour pair for a PC attribute.
  struct CursesLook {
    unsigned attrs = 0;  // attr_t
    short pair = 0;
  };
  CursesLook LookOf(uint8_t attr);
  void PutCursorShape();
  short PairFor(int foreground, int background);

  screen* screen_ = nullptr;
  bool suspended_ = false;
  bool unicode_ = false;
  bool at_end_ = false;
  bool lost_ = false;
  os::SignalWatch* signals_ = nullptr;
  int colors_ = 0;
  int color_pairs_ = 0;
  short next_pair_ = 1;
  std::array<short, 256> pairs_{};  // by foreground * 16 + background; 0: not made yet
  std::array<wchar_t, 256> glyphs_{};
  ScreenSize size_;
  std::vector<Cell> shown_;
  bool redraw_all_ = true;
  bool drawn_since_taken_ = false;  // curses has drawn since it took the terminal
  bool block_cursor_ = false;
  bool resize_pending_ = false;
  int cursor_state_ = -1;  // the last curs_set value
  int signal_fd_ = -1;
  sigset_t saved_mask_;
  bool mask_saved_ = false;
  KeyDecoder decoder_;
  DoubleClickDetector double_clicks_;
  uint64_t last_tick_ms_ = 0;
};

// For a safety net that has no NcursesTerminal at hand (a terminate handler,
// a fatal-signal path): switches mouse reporting and the application keypad
// off and ends curses, whatever state it was left in.
void RestoreTerminalAfterFailure();

}  // namespace tv
