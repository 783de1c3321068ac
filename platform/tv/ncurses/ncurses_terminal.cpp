#include "platform/tv/ncurses/ncurses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/cp437.h"
#include "platform/tv/ncurses/cell_mapping.h"

namespace tv {
namespace {

// xterm mouse reporting: presses and releases (1000), motion while a button
// is held (1002), coordinates in the SGR form (1006) so that columns past
// 223 work.
constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1002l\033[?1000l";

uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// A terminfo string capability, or nullptr when the terminal has none.
const char* Capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

// putp writes through the C library's stdout buffer, while curses writes
// to the descriptor itself: flush at once so the two keep their order.
void Put(const char* s) {
  if (s == nullptr) return;
  putp(s);
  std::fflush(stdout);
}

// How long the terminal may take to answer the cursor-position request sent
// when the program gives the terminal away, and how long a terminal that
// cannot be asked is given to deliver what it had already sent.
constexpr int kAnswerWaitMs = 500;
constexpr int kSettleMs = 20;

// Finds the terminal's cursor-position report, ESC [ row ; column R, in the
// bytes that come in, however they are split into reads.
class PositionReportScanner {
 public:
  // True once the report has come.
  bool Feed(std::string_view bytes) {
    for (char c : bytes) {
      if (Step(static_cast<uint8_t>(c))) return true;
    }
    return false;
  }

 private:
  bool Step(uint8_t c) {
    if (c == 0x1B) {
      state_ = kAfterEsc;
      return false;
    }
    switch (state_) {
      case kAfterEsc:
        state_ = c == '[' ? kRow : kIdle;
        return false;
      case kRow:
        if (c >= '0' && c <= '9') return false;
        state_ = c == ';' ? kColumn : kIdle;
        return false;
      case kColumn:
        if (c >= '0' && c <= '9') return false;
        state_ = kIdle;
        return c == 'R';
      case kIdle:
        return false;
    }
    return false;
  }

  enum { kIdle, kAfterEsc, kRow, kColumn } state_ = kIdle;
};

}  // namespace

base::Result<std::unique_ptr<NcursesTerminal>> NcursesTerminal::Open(os::SignalWatch* signals) {
  std::unique_ptr<NcursesTerminal> t(new NcursesTerminal());
  if (signals != nullptr && signals->installed()) t->signals_ = signals;
  base::Status s = t->Start();
  if (!s.ok()) return s;
  return t;
}

base::Status NcursesTerminal::Start() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    return base::Status::Error(ENOTTY, "Standard input and output must be a terminal.");
  }
  // Only the character type: numbers keep their decimal point whatever the
  // user's locale says.
  ::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;

  // The size-change signal is read from a descriptor beside the keyboard.
  sigset_t winch;
  sigemptyset(&winch);
  sigaddset(&winch, SIGWINCH);
  if (::sigprocmask(SIG_BLOCK, &winch, &saved_mask_) != 0) {
    return base::Status::Error(errno, "Cannot block the window-size signal.");
  }
  mask_saved_ = true;
  signal_fd_ = ::signalfd(-1, &winch, SFD_NONBLOCK | SFD_CLOEXEC);

  const char* term = std::getenv("TERM");
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    Restore();
    return base::Status::Error(
        EINVAL, std::string("Cannot use the terminal type \"") + (term ? term : "") + "\".");
  }
  set_term(screen_);
  // Without cursor addressing (a dumb terminal, a printing one) nothing the
  // program draws would land where it belongs.
  if (Capability("cup") == nullptr) {
    // Nothing was switched on yet, and such a terminal would show the codes
    // that switch modes off as text: only the shell's modes come back.
    reset_shell_mode();
    delscreen(screen_);
    screen_ = nullptr;
    Restore();
    return base::Status::Error(
        EINVAL, std::string("The terminal type \"") + (term ? term : "") +
                    "\" cannot move the cursor: zolt needs a full-screen terminal.");
  }
  raw();
  noecho();
  nonl();
  // Curses' meta() would switch the terminal's meta-key mode and never switch
  // it back; raw mode already passes all eight bits, and the decoder reads
  // Alt keys in the Esc-prefix and the 8-bit form alike.
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  if (has_colors() && start_color() == OK) {
    colors_ = COLORS;
    color_pairs_ = COLOR_PAIRS;
    // Every pair the 256 attributes can need is made now, once, so that
    // drawing never has to.
    for (int attr = 0; attr < 256; ++attr) {
      TerminalColours c = MapAttribute(static_cast<uint8_t>(attr), colors_);
      (void)PairFor(c.foreground, c.background);
    }
  }
  for (int b = 0; b < 256; ++b) {
    wchar_t wc = static_cast<wchar_t>(base::Cp437ToUnicode(static_cast<uint8_t>(b)));
    // A glyph the terminal would draw wider or narrower than one cell would
    // shift the rest of the row: its look-alike is used instead.
    if (::wcwidth(wc) != 1)
      wc = static_cast<wchar_t>(AsciiLookAlike(static_cast<uint8_t>(b)).ascii);
    glyphs_[b] = wc;
  }
  size_ = ScreenSize{COLS, LINES};
  shown_.assign(static_cast<std::size_t>(size_.columns) * size_.rows, Cell{});
  redraw_all_ = true;
  EnterProgramModes();
  erase();
  refresh();
  drawn_since_taken_ = true;
  last_tick_ms_ = NowMs();
  return base::Status::Ok();
}

NcursesTerminal::~NcursesTerminal() { Restore(); }

void NcursesTerminal::EnterProgramModes() {
  Put(Capability("smkx"));
  Put(kMouseOn);
  PutCursorShape();
  cursor_state_ = -1;
}

void NcursesTerminal::LeaveProgramModes() {
  Put(kMouseOff);
  Put(Capability("rmkx"));
  // The shell gets the terminal's own cursor back.
  Put(Capability("Se"));
  curs_set(1);
  cursor_state_ = -1;
}

void NcursesTerminal::DropInputInFlight() {
  if (lost_) return;
  // The terminal answers in order: once the answer to the request is here,
  // everything it sent before it (mouse reports, keys) is here too, and the
  // modes switched off before the request are off.
  const char* request = Capability("u7");
  if (request != nullptr) Put(request);
  PositionReportScanner answer;
  const uint64_t deadline = NowMs() + (request != nullptr ? kAnswerWaitMs : kSettleMs);
  while (true) {
    const uint64_t now = NowMs();
    if (now >= deadline) break;
    pollfd fd = {STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(deadline - now));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(fd.revents & POLLIN)) break;
    char buffer[512];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (request != nullptr && answer.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) {
      break;
    }
  }
}

void NcursesTerminal::GiveTerminalAway() {
  LeaveProgramModes();
  // Still without echo here: what the terminal sent for the program is read
  // and dropped, so that it neither shows on the screen nor reaches the next
  // reader of the terminal as typed input.
  DropInputInFlight();
  endwin();
  // What came between the drain and the change of mode.
  ::tcflush(STDIN_FILENO, TCIFLUSH);
}

void NcursesTerminal::HandBackUndrawn() {
  LeaveProgramModes();
  DropInputInFlight();
  // Curses has not been on the screen since the child: leaving its screen
  // again would put the cursor back where it was before the child, over what
  // the child printed. Only the shell's terminal modes come back.
  reset_shell_mode();
  ::tcflush(STDIN_FILENO, TCIFLUSH);
}

void NcursesTerminal::Restore() {
  if (screen_ != nullptr) {
    set_term(screen_);
    if (!suspended_) {
      if (drawn_since_taken_) {
        GiveTerminalAway();
      } else {
        HandBackUndrawn();
      }
    }
    delscreen(screen_);
    screen_ = nullptr;
  }
  if (signal_fd_ >= 0) {
    ::close(signal_fd_);
    signal_fd_ = -1;
  }
  if (mask_saved_) {
    ::sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
    mask_saved_ = false;
  }
}

ScreenSize NcursesTerminal::Size() const { return size_; }

short NcursesTerminal::PairFor(int foreground, int background) {
  int key = foreground * 16 + background;
  if (pairs_[key] != 0) return pairs_[key];
  if (next_pair_ >= color_pairs_) return 0;  // all used: the default colours
  short pair = next_pair_++;
  init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
  pairs_[key] = pair;
  return pair;
}

static_assert(sizeof(attr_t) == sizeof(unsigned), "CursesLook keeps attr_t as unsigned");

NcursesTerminal::CursesLook NcursesTerminal::LookOf(uint8_t attr) {
  TerminalColours c = MapAttribute(attr, colors_);
  CursesLook look;
  if (c.bold) look.attrs |= A_BOLD;
  if (c.reverse) look.attrs |= A_REVERSE;
  if (c.underline) look.attrs |= A_UNDERLINE;
  look.pair = colors_ > 0 ? PairFor(c.foreground, c.background) : 0;
  return look;
}

void NcursesTerminal::PutGlyph(int x, int y, char32_t glyph, uint16_t mark, uint8_t attr) {
  const CursesLook look = LookOf(attr);
  // A mark goes along only when the C library, too, takes it for one that
  // takes no column; else curses would put it in a cell of its own.
  char32_t shown_mark = ShownMark(mark);
  if (shown_mark != 0 && ::wcwidth(static_cast<wchar_t>(shown_mark)) != 0) shown_mark = 0;
  wchar_t text[3] = {static_cast<wchar_t>(glyph), static_cast<wchar_t>(shown_mark), L'\0'};
  cchar_t cc;
  if (setcchar(&cc, text, look.attrs, look.pair, nullptr) != OK) {
    text[1] = L'\0';
    setcchar(&cc, text, look.attrs, look.pair, nullptr);
  }
  mvadd_wch(y, x, &cc);
}

void NcursesTerminal::PutAscii(int x, int y, AsciiGlyph g, uint8_t attr) {
  const CursesLook look = LookOf(attr);
  chtype ch = static_cast<unsigned char>(g.ascii);
  if (g.acs != 0 && NCURSES_ACS(g.acs) != 0) ch = NCURSES_ACS(g.acs);
  mvaddch(y, x, ch | look.attrs | COLOR_PAIR(look.pair));
}

void NcursesTerminal::DrawCell(int x, int y, Cell cell) {
  if (cell.code_point == 0) {
    if (unicode_) {
      PutGlyph(x, y, static_cast<char32_t>(glyphs_[cell.ch]), cell.mark, cell.attr);
    } else {
      PutAscii(x, y, AsciiLookAlike(cell.ch), cell.attr);
    }
    return;
  }
  // A narrow Unicode character (a wide one goes to DrawWide), or a half of
  // a wide character without its other half, which shows as a blank.
  const char32_t glyph = ShownCodePoint(cell.code_point);
  const uint8_t look_alike = unicode_ ? 0 : base::UnicodeToCp437(glyph, 0);
  if (cell.code_point == kWideRightHalf || CodePointWidth(glyph) != 1) {
    PutAscii(x, y, AsciiGlyph{0, ' '}, cell.attr);
  } else if (unicode_ && ::wcwidth(static_cast<wchar_t>(glyph)) == 1) {
    PutGlyph(x, y, glyph, cell.mark, cell.attr);
  } else if (look_alike != 0) {
    PutAscii(x, y, AsciiLookAlike(look_alike), cell.attr);
  } else {
    // Not to be shown here; or the C library gives the character another
    // width than the table, and curses would count other columns than the
    // grid has.
    PutAscii(x, y, AsciiGlyph{0, '?'}, cell.attr);
  }
}

void NcursesTerminal::DrawWide(int x, int y, Cell cell) {
  const char32_t glyph = ShownCodePoint(cell.code_point);
  if (unicode_ && ::wcwidth(static_cast<wchar_t>(glyph)) == 2) {
    PutGlyph(x, y, glyph, cell.mark, cell.attr);
    return;
  }
  PutAscii(x, y, AsciiGlyph{0, '?'}, cell.attr);
  PutAscii(x + 1, y, AsciiGlyph{0, ' '}, cell.attr);
}

void NcursesTerminal::Present(std::span<const Cell> cells, Point cursor, bool cursor_visible) {
  if (screen_ == nullptr || suspended_) return;
  const std::size_t count = static_cast<std::size_t>(size_.columns) * size_.rows;
  // A frame of another size was drawn before the program saw the kResize
  // event; the next frame will fit.
  if (cells.size() != count) return;
  if (redraw_all_) clearok(curscr, TRUE);
  for (int y = 0; y < size_.rows; ++y) {
    // A wide character is drawn once, from its left half, and takes both
    // columns on the terminal as in the grid; it is drawn again when either
    // half changed, and a half left without its other half becomes a blank.
    bool previous_drawn = false;
    for (int x = 0; x < size_.columns; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * size_.columns + x;
      const Cell& cell = cells[i];
      const bool has_next = x + 1 < size_.columns;
      const bool left_half = IsWideLeftHalf(cell);
      const bool right_half = cell.code_point == kWideRightHalf;
      bool changed = redraw_all_ || shown_[i] != cell;
      if (left_half && has_next && shown_[i + 1] != cells[i + 1]) changed = true;
      if (right_half && previous_drawn) changed = true;
      const bool paired = left_half && has_next && cells[i + 1].code_point == kWideRightHalf;
      const bool drawn_with_left = right_half && x > 0 && IsWideLeftHalf(cells[i - 1]);
      if (changed && !drawn_with_left) {
        if (paired) {
          DrawWide(x, y, cell);
        } else {
          DrawCell(x, y, cell);
        }
      }
      previous_drawn = changed;
      shown_[i] = cell;
    }
  }
  redraw_all_ = false;
  drawn_since_taken_ = true;
  bool visible = cursor_visible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < size_.columns &&
                 cursor.y < size_.rows;
  if (visible) move(cursor.y, cursor.x);
  int state = visible ? 1 : 0;
  if (state != cursor_state_) {
    curs_set(state);
    cursor_state_ = state;
  }
  refresh();
}

void NcursesTerminal::SetBlockCursor(bool block) {
  block_cursor_ = block;
  if (screen_ != nullptr && !suspended_) PutCursorShape();
}

void NcursesTerminal::PutCursorShape() {
  // Styles of the capability: 2 a steady block, 4 a steady underline.
  if (const char* style = Capability("Ss")) Put(tiparm(style, block_cursor_ ? 2 : 4));
}

void NcursesTerminal::CheckSize() {
  struct winsize ws;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return;
  if (ws.ws_col == size_.columns && ws.ws_row == size_.rows) return;
  resizeterm(ws.ws_row, ws.ws_col);
  size_ = ScreenSize{COLS, LINES};
  shown_.assign(static_cast<std::size_t>(size_.columns) * size_.rows, Cell{});
  redraw_all_ = true;
  resize_pending_ = true;
}

std::optional<InputEvent> NcursesTerminal::ReadInput(int timeout_ms) {
  const uint64_t start = NowMs();
  bool polled = false;
  while (true) {
    if (resize_pending_) {
      resize_pending_ = false;
      InputEvent e;
      e.kind = InputKind::kResize;
      return e;
    }
    // Time that went by without bytes decides a pending Esc.
    const uint64_t now = NowMs();
    if (decoder_.WaitingForMore()) decoder_.Elapsed(static_cast<int>(now - last_tick_ms_));
    last_tick_ms_ = now;
    if (std::optional<InputEvent> e = decoder_.Next()) {
      double_clicks_.Mark(*e, now);
      return e;
    }
    if (signals_ != nullptr && signals_->termination() != 0) at_end_ = true;
    if (at_end_ || screen_ == nullptr) {
      InputEvent e;
      e.kind = InputKind::kEndOfInput;
      return e;
    }

    // Look at least once, then until the time is up.
    int wait = -1;
    if (timeout_ms >= 0) {
      const uint64_t spent = now - start;
      if (spent >= static_cast<uint64_t>(timeout_ms)) {
        if (polled) return std::nullopt;
        wait = 0;
      } else {
        wait = static_cast<int>(static_cast<uint64_t>(timeout_ms) - spent);
      }
    }
    if (decoder_.WaitingForMore()) {
      const int esc = decoder_.MsUntilTimeout();
      if (wait < 0 || esc < wait) wait = esc;
    }

    // The wake descriptor is -1 without a watch, and poll skips it.
    pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0},
                     {signal_fd_, POLLIN, 0},
                     {signals_ != nullptr ? signals_->wake_fd() : -1, POLLIN, 0}};
    const int ready = ::poll(fds, 3, wait);
    polled = true;
    if (ready < 0) {
      if (errno != EINTR) at_end_ = lost_ = true;
      continue;
    }
    if (fds[2].revents & POLLIN) {
      TakeSignals();
      continue;
    }
    if (signal_fd_ >= 0 && (fds[1].revents & POLLIN)) {
      signalfd_siginfo info;
      while (::read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      }
      CheckSize();
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[512];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0) {
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        last_tick_ms_ = NowMs();
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        at_end_ = lost_ = true;  // the terminal is gone
      }
    }
  }
}

void NcursesTerminal::TakeSignals() {
  signals_->Drain();
  if (signals_->termination() != 0) {
    at_end_ = true;
    return;
  }
  if (signals_->TakeStop() && screen_ != nullptr && !suspended_) {
    GiveTerminalAway();
    signals_->StopNow();
    (void)signals_->TakeContinue();
    Continue();
  }
  // Continued after a stop we did not see coming (SIGSTOP): whoever had the
  // terminal meanwhile may have changed its modes and screen.
  if (signals_->TakeContinue() && screen_ != nullptr && !suspended_) Continue();
}

void NcursesTerminal::TakeTerminalBack() {
  reset_prog_mode();
  EnterProgramModes();
  CheckSize();
  redraw_all_ = true;
  drawn_since_taken_ = false;
  last_tick_ms_ = NowMs();
}

void NcursesTerminal::Continue() {
  TakeTerminalBack();
  resize_pending_ = true;
  clearok(curscr, TRUE);
  refresh();
  drawn_since_taken_ = true;
}

void NcursesTerminal::Suspend() {
  if (screen_ == nullptr || suspended_) return;
  GiveTerminalAway();
  if (mask_saved_) {
    // The child gets the signals as they were before we took over.
    sigset_t winch;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    if (!sigismember(&saved_mask_, SIGWINCH)) ::sigprocmask(SIG_UNBLOCK, &winch, nullptr);
  }
  suspended_ = true;
}

void NcursesTerminal::Resume() {
  if (screen_ == nullptr || !suspended_) return;
  sigset_t winch;
  sigemptyset(&winch);
  sigaddset(&winch, SIGWINCH);
  ::sigprocmask(SIG_BLOCK, &winch, nullptr);
  suspended_ = false;
  if (signals_ != nullptr) {
    (void)signals_->TakeStop();
    (void)signals_->TakeContinue();
  }
  // Back to the program's terminal modes. The program's screen comes back
  // with the next frame, drawn whole: curses' copy still holds the screen as
  // it was before the child, and showing that would bring back for a moment
  // what the program had closed meanwhile (the dialog that started the child).
  TakeTerminalBack();
}

void RestoreTerminalAfterFailure() {
  ssize_t ignored = ::write(STDOUT_FILENO, kMouseOff, std::strlen(kMouseOff));
  (void)ignored;
  if (stdscr != nullptr) Put(Capability("rmkx"));
  endwin();
  ::tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace tv
