#include "platform/tv/ncurses/ncurses_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace tv {
namespace {

constexpr const char* kMouseOff = "\033[?1000l";
constexpr const char* kPositionRequest = "\033[6n";
// A mouse press as a terminal reports it.
constexpr const char* kMousePress = "\033[<0;5;5M";

// How the terminal played by the test behaves.
struct TerminalPlay {
  // Sends a mouse press as soon as it sees mouse reporting switched off, as
  // a terminal does whose report was already on its way.
  bool report_in_flight = true;
  // Answers the cursor-position request.
  bool answers = true;
};

struct Session {
  int exit_code = -1;
  std::string output;  // everything the program wrote to the terminal
};

// What a program's run ends with on its terminal: the child process gets the
// slave side of a new pseudo-terminal as its controlling terminal, standard
// input and output, and runs `program`; its result is its exit code. The test
// plays the terminal on the master side.
Session RunOnPseudoTerminal(const TerminalPlay& play, const std::function<int()>& program) {
  Session session;
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    ADD_FAILURE() << "forkpty failed";
    return session;
  }
  if (pid == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    ::_exit(program());
  }
  bool answered_mouse_off = false;
  std::size_t answered_up_to = 0;
  int status = 0;
  bool reaped = false;
  bool timed_out = true;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < give_up) {
    pollfd fd = {master, POLLIN, 0};
    if (::poll(&fd, 1, 50) <= 0) {
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        reaped = true;
        timed_out = false;
        break;
      }
      continue;
    }
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) {  // the child has closed the terminal: it is ending
      timed_out = false;
      break;
    }
    session.output.append(buffer, static_cast<std::size_t>(n));
    if (play.report_in_flight && !answered_mouse_off &&
        session.output.find(kMouseOff) != std::string::npos) {
      answered_mouse_off = true;
      ssize_t ignored = ::write(master, kMousePress, std::strlen(kMousePress));
      (void)ignored;
    }
    while (play.answers) {
      const std::size_t at = session.output.find(kPositionRequest, answered_up_to);
      if (at == std::string::npos) break;
      answered_up_to = at + std::strlen(kPositionRequest);
      ssize_t ignored = ::write(master, "\033[3;7R", 6);
      (void)ignored;
    }
  }
  if (timed_out) {
    ::kill(pid, SIGKILL);
    ADD_FAILURE() << "the program did not end";
  }
  if (!reaped) ::waitpid(pid, &status, 0);
  session.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ::close(master);
  return session;
}

// Exit codes of the programs below.
constexpr int kClean = 0;
constexpr int kNoTerminal = 10;
constexpr int kInputLeft = 11;
constexpr int kNoEcho = 12;

// What the next reader of the terminal finds, a while after the program gave
// the terminal away: no input, and the shell's echo back on.
int CheckTerminalLeftClean() {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int pending = 0;
  if (::ioctl(STDIN_FILENO, FIONREAD, &pending) != 0 || pending != 0) return kInputLeft;
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) != 0 || !(modes.c_lflag & ECHO)) return kNoEcho;
  return kClean;
}

int OpenAndRestore() {
  auto opened = NcursesTerminal::Open();
  if (!opened.ok()) return kNoTerminal;
  (*opened)->Restore();
  return CheckTerminalLeftClean();
}

int OpenAndSuspend() {
  auto opened = NcursesTerminal::Open();
  if (!opened.ok()) return kNoTerminal;
  (*opened)->Suspend();
  const int left = CheckTerminalLeftClean();
  (*opened)->Resume();
  (*opened)->Restore();
  return left;
}

TEST(NcursesTerminal, GivingTheTerminalAwayLeavesNoInputAndNoEcho) {
  struct Case {
    const char* name;
    TerminalPlay play;
    std::function<int()> program;
  } cases[] = {
      {"the end of the program", {}, OpenAndRestore},
      {"a child program", {}, OpenAndSuspend},
      {"a terminal that does not answer",
       {.report_in_flight = true, .answers = false},
       OpenAndRestore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = RunOnPseudoTerminal(c.play, c.program);
    EXPECT_EQ(s.exit_code, kClean);
    // The mouse report came while the program was still there: it must not
    // have been echoed once the shell's modes were back.
    const std::size_t off = s.output.find(kMouseOff);
    ASSERT_NE(off, std::string::npos);
    EXPECT_EQ(s.output.find("<0;5;5M", off), std::string::npos) << "echoed";
  }
}

// A frame of "x" cells with `text` at the start of the top row.
std::vector<Cell> FrameWith(const std::string& text) {
  std::vector<Cell> cells(80 * 25, Cell{'x', 0x1F});
  for (std::size_t i = 0; i < text.size(); ++i) cells[i].ch = static_cast<uint8_t>(text[i]);
  return cells;
}

// After a child program the screen comes back as the program has it now,
// never as it was before the child (with the dialog that started it).
TEST(NcursesTerminal, AfterAChildTheScreenIsTheCurrentFrame) {
  constexpr const char* kChildOutput = "output of the child";
  Session s = RunOnPseudoTerminal({}, [kChildOutput] {
    auto opened = NcursesTerminal::Open();
    if (!opened.ok()) return kNoTerminal;
    (*opened)->Present(FrameWith("BEFORE"), Point{0, 0}, false);
    (*opened)->Suspend();
    ssize_t ignored = ::write(STDOUT_FILENO, kChildOutput, std::strlen(kChildOutput));
    (void)ignored;
    (*opened)->Resume();
    (*opened)->Present(FrameWith("AFTER"), Point{0, 0}, false);
    (*opened)->Restore();
    return kClean;
  });
  ASSERT_EQ(s.exit_code, kClean);
  const std::size_t child = s.output.find(kChildOutput);
  ASSERT_NE(child, std::string::npos);
  EXPECT_EQ(s.output.find("BEFORE", child), std::string::npos);
  EXPECT_NE(s.output.find("AFTER", child), std::string::npos);
}

// A child that runs as the program ends (the scan after Alt-X) prints on
// the shell's screen; the end must not leave the program's screen again
// over that, which would put the cursor back where it was before the child.
TEST(NcursesTerminal, WhatAChildPrintsLastStaysOnTheScreen) {
  constexpr const char* kChildOutput = "output of the last child";
  constexpr const char* kLeaveScreen = "\033[?1049l";
  Session s = RunOnPseudoTerminal({}, [kChildOutput] {
    auto opened = NcursesTerminal::Open();
    if (!opened.ok()) return kNoTerminal;
    (*opened)->Present(FrameWith("BEFORE"), Point{0, 0}, false);
    (*opened)->Suspend();
    ssize_t ignored = ::write(STDOUT_FILENO, kChildOutput, std::strlen(kChildOutput));
    (void)ignored;
    (*opened)->Resume();
    (*opened)->Restore();
    return CheckTerminalLeftClean();
  });
  ASSERT_EQ(s.exit_code, kClean);
  const std::size_t child = s.output.find(kChildOutput);
  ASSERT_NE(child, std::string::npos);
  ASSERT_NE(s.output.rfind(kLeaveScreen, child), std::string::npos);
  EXPECT_EQ(s.output.find(kLeaveScreen, child), std::string::npos);
  EXPECT_NE(s.output.find(kMouseOff, child), std::string::npos);
}

// A terminal that cannot address the cursor is refused with a line that
// says why, and is left as it was.
TEST(NcursesTerminal, ATerminalWithoutCursorAddressingIsRefused) {
  Session s = RunOnPseudoTerminal({}, [] {
    ::setenv("TERM", "dumb", 1);
    auto opened = NcursesTerminal::Open();
    if (opened.ok()) return kClean;
    const std::string text = opened.status().message();
    ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)ignored;
    return CheckTerminalLeftClean() == kClean ? kNoTerminal : kNoEcho;
  });
  EXPECT_EQ(s.exit_code, kNoTerminal);
  EXPECT_NE(s.output.find("\"dumb\" cannot move the cursor"), std::string::npos) << s.output;
  // Such a terminal would show escape sequences as text.
  EXPECT_EQ(s.output.find('\033'), std::string::npos) << s.output;
}

// The private modes a run switches, in the state it leaves them: every mode
// as terminals start, autowrap and the visible cursor on, the others off.
TEST(NcursesTerminal, EveryModeSetIsResetAtTheEnd) {
  Session s = RunOnPseudoTerminal({}, [] {
    auto opened = NcursesTerminal::Open();
    if (!opened.ok()) return kNoTerminal;
    const std::vector<Cell> cells = FrameWith("");
    (*opened)->Present(cells, Point{3, 3}, true);
    (*opened)->SetBlockCursor(true);
    (*opened)->Suspend();
    (*opened)->Resume();
    (*opened)->Present(cells, Point{3, 3}, false);
    (*opened)->Restore();
    return kClean;
  });
  ASSERT_EQ(s.exit_code, kClean);
  std::map<int, char> last;  // mode number -> 'h' or 'l'
  for (std::size_t at = s.output.find("\033[?"); at != std::string::npos;
       at = s.output.find("\033[?", at + 1)) {
    std::size_t i = at + 3;
    std::string numbers;
    while (i < s.output.size() &&
           (std::isdigit(static_cast<unsigned char>(s.output[i])) || s.output[i] == ';')) {
      numbers += s.output[i++];
    }
    if (i == s.output.size() || (s.output[i] != 'h' && s.output[i] != 'l')) continue;
    for (std::size_t from = 0; from < numbers.size();) {
      std::size_t to = numbers.find(';', from);
      if (to == std::string::npos) to = numbers.size();
      if (to > from) last[std::stoi(numbers.substr(from, to - from))] = s.output[i];
      from = to + 1;
    }
  }
  ASSERT_FALSE(last.empty());
  for (const auto& [mode, state] : last) {
    const char expected = (mode == 7 || mode == 25) ? 'h' : 'l';
    EXPECT_EQ(state, expected) << "mode ?" << mode;
  }
}

// A frame of blanks with `row` at the start of the top row.
std::vector<Cell> FrameWithCells(const std::vector<Cell>& row) {
  std::vector<Cell> cells(80 * 25, Cell{' ', 0x07});
  for (std::size_t i = 0; i < row.size(); ++i) cells[i] = row[i];
  return cells;
}

Cell Byte(char c) { return Cell{static_cast<uint8_t>(c), 0x07}; }
Cell Unicode(char32_t c, uint16_t mark = 0) { return Cell{'?', 0x07, mark, c}; }
Cell RightHalf() { return Cell{' ', 0x07, 0, kWideRightHalf}; }

// Presents one frame with the locale `locale` and returns what the program
// wrote to the terminal.
std::string OutputOf(const char* locale, const std::vector<Cell>& row) {
  Session s = RunOnPseudoTerminal({}, [locale, &row] {
    ::setenv("LC_ALL", locale, 1);
    auto opened = NcursesTerminal::Open();
    if (!opened.ok()) return kNoTerminal;
    (*opened)->Present(FrameWithCells(row), Point{0, 0}, false);
    (*opened)->Restore();
    return kClean;
  });
  EXPECT_EQ(s.exit_code, kClean);
  return s.output;
}

// Controls and bidi controls in Unicode cells, between letters so that
// curses writes the row in one go: each is drawn as U+FFFD ('?' without
// UTF-8), and nothing of them is written raw, in UTF-8 or as a C1 byte.
TEST(NcursesTerminal, ControlsInUnicodeCellsNeverReachTheTerminal) {
  const std::vector<Cell> row = {
      Byte('['),
      Byte('a'),
      Unicode(0x1B),
      Byte('b'),
      Unicode(0x9B),
      Byte('c'),
      Unicode(0x85),
      Byte('d'),
      Unicode(0x202E),
      Byte('e'),
      Unicode(0x2066),
      Byte('f'),
      Unicode(0x2069),
      Byte('g'),
      Unicode(0xD800),
      Byte('h'),
      Unicode(0xFFFE),
      Byte('i'),
      Unicode(0x07),
      Byte('j'),
      Unicode(0x0301),
      Cell{'k', 0x07, 0x202E},
      Unicode(0x44F, 0x1B),
      Byte(']'),
  };
  struct Case {
    const char* locale;
    std::string shown;
  } cases[] = {
      {"C.UTF-8",
       "[a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf\uFFFDg\uFFFDh\uFFFDi\uFFFDj\uFFFDk\u044F]"},
      {"C", "[a?b?c?d?e?f?g?h?i?j?k?]"},
  };
  const std::string raw[] = {"\xC2\x9B",     "\xC2\x85", "\xE2\x80\xAE", "\xE2\x81\xA6",
                             "\xE2\x81\xA9", "\xCC\x81", "\x07"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const std::string output = OutputOf(c.locale, row);
    EXPECT_NE(output.find(c.shown), std::string::npos) << output;
    for (const std::string& bytes : raw) EXPECT_EQ(output.find(bytes), std::string::npos);
    if (std::string(c.locale) == "C") {
      for (char b : output) EXPECT_LT(static_cast<uint8_t>(b), 0x80);
    }
  }
}

// A wide character is written once for its two cells, so what follows it
// stays in its column; a half without its other half is a blank. Without
// UTF-8, a character the terminal cannot show is '?'.
TEST(NcursesTerminal, WideCharactersTakeTheirTwoCells) {
  const std::vector<Cell> row = {
      Byte('<'),       Unicode(0x65E5), RightHalf(), Unicode(0x672C), RightHalf(),
      Byte('x'),       Unicode(0xE9),   Byte('('),   RightHalf(),     Byte('y'),
      Unicode(0x8A9E), Byte(')'),       Byte('>'),
  };
  struct Case {
    const char* locale;
    std::string shown;
  } cases[] = {
      {"C.UTF-8", "<日本x\u00E9( y )>"},
      {"C", "<? ? xe( y )>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const std::string output = OutputOf(c.locale, row);
    EXPECT_NE(output.find(c.shown), std::string::npos) << output;
  }
}

// A frame that overwrites the right half of a wide character shown before:
// the left half is drawn again, as the blank it now is, in its cell's
// colours (curses left alone would blank it in the terminal's default ones).
TEST(NcursesTerminal, OverwritingHalfAWideCharacterRedrawsTheOtherHalf) {
  const std::vector<Cell> before = {
      Byte('<'),
      Unicode(0x65E5),
      RightHalf(),
      Byte('>'),
  };
  std::vector<Cell> after = before;
  after[2] = Byte('z');
  Session s = RunOnPseudoTerminal({}, [&before, &after] {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    auto opened = NcursesTerminal::Open();
    if (!opened.ok()) return kNoTerminal;
    (*opened)->Present(FrameWithCells(before), Point{0, 0}, false);
    std::fputs("FRAME", stdout);
    std::fflush(stdout);
    (*opened)->Present(FrameWithCells(after), Point{0, 0}, false);
    (*opened)->Restore();
    return kClean;
  });
  ASSERT_EQ(s.exit_code, kClean);
  const std::size_t frame = s.output.find("FRAME");
  ASSERT_NE(frame, std::string::npos);
  const std::string second = s.output.substr(frame);
  EXPECT_NE(second.find(" z"), std::string::npos) << second;
}

}  // namespace
}  // namespace tv
