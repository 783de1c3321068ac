// Start-up and area opening of the whole reader, built over generated point
// folders on a terminal in memory. Each case builds a fresh ReaderApp:
//
//   start-up N    construction to the first frame the terminal is given, over
//                 a base of N messages in 20 areas (N = 0, 1,024, 4,096, 16,384);
//                 on the pseudo-terminal from the terminal driver's start
//   open 1,000    Enter on a 1,000-message area of the 16,384-message base to
//   open 5,000    the moment the reader waits for the next key (the list, and
//                 for 5,000 the box saying only the newest 1,000 are listed)
//
// Each case runs on a terminal in memory (the reader's own work) and, when
// the terminal driver is built, on an 80x25 pseudo-terminal drawn by it
// ("pty ..."); the start-ups also run as the zolt program itself on a
// pseudo-terminal, from the fork to its first frame ("zolt ..."). Beside each
// time it prints the read system calls the message base made (counted by
// its record streams; not for the program) and, for the openings, the rows
// listed.
//
// Usage: startup_bench [--runs N] [--rounds R] [--case TEXT] [--against OTHER_BENCH]
//        startup_bench --fixtures DIR [--runs N] [--case TEXT] --raw
//   --runs N        measured runs of each case in one process (default 15)
//   --against OTHER runs OTHER (an older build of this benchmark) and this one
//                   as child processes over the same folders, taking turns R
//                   times (default 5), and prints both side by side
//   --fixtures DIR  uses the folders in DIR (made there first when missing)
//   --case TEXT     only the cases whose name holds TEXT
//   --raw           one line per case: name, median ms, min ms, read calls, rows, ok

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ftn/hudson/base_creation.h"
#include "platform/os/clock.h"
#include "platform/os/spawn.h"
#include "platform/tv/terminal/terminal.h"
#include "reader/app/reader_app.h"
#include "tools/base_tool.h"

#ifdef ZOLT_BENCH_PTY
#include <poll.h>
#include <pty.h>
#include <signal.h>

#include "platform/tv/ncurses/ncurses_terminal.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAreas = 20;
constexpr int kFullBase = 16384;
// Boards of the full base's two measured areas, and their sizes.
constexpr uint8_t kSmallArea = 1;
constexpr int kSmallAreaMessages = 1000;
constexpr uint8_t kLargeArea = 2;
constexpr int kLargeAreaMessages = 5000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A terminal that hands out a fixed list of keys and then the end of input,
// and notes when the first frame has been shown and when the reader, after
// the marked key, next waits for input. Frames go to `screen` when there is
// one (the terminal driver on a pseudo-terminal) and nowhere otherwise.
class ScriptedTerminal final : public tv::Terminal {
 public:
  ScriptedTerminal(tv::Terminal* screen, std::vector<tv::KeyCode> keys, int marked)
      : screen_(screen), keys_(std::move(keys)), marked_(marked) {}

  // Read calls so far; set once the reader is built.
  std::function<uint64_t()> read_calls;

  tv::ScreenSize Size() const override {
    return screen_ ? screen_->Size() : tv::ScreenSize{80, 25};
  }
  void Present(std::span<const tv::Cell> cells, tv::Point cursor, bool visible) override {
    if (screen_) screen_->Present(cells, cursor, visible);
    if (!first_frame_) first_frame_ = Clock::now();
  }
  std::optional<tv::InputEvent> ReadInput(int) override {
    if (marked_at_ && !answered_at_) {
      answered_at_ = Clock::now();
      reads_after_ = read_calls ? read_calls() : 0;
    }
    tv::InputEvent event;
    if (next_ >= keys_.size()) {
      event.kind = tv::InputKind::kEndOfInput;
      return event;
    }
    if (static_cast<int>(next_) == marked_) {
      reads_before_ = read_calls ? read_calls() : 0;
      marked_at_ = Clock::now();
    }
    event.key = keys_[next_++];
    return event;
  }
  void Suspend() override {}
  void Resume() override {}

  std::optional<Clock::time_point> first_frame() const { return first_frame_; }
  // From handing out the marked key to the next wait for input.
  std::optional<double> AnswerMs() const {
    if (!marked_at_ || !answered_at_) return std::nullopt;
    return Ms(*answered_at_ - *marked_at_);
  }
  uint64_t AnswerReads() const { return reads_after_ - reads_before_; }

 private:
  tv::Terminal* screen_;
  std::vector<tv::KeyCode> keys_;
  int marked_;
  std::size_t next_ = 0;
  std::optional<Clock::time_point> first_frame_, marked_at_, answered_at_;
  uint64_t reads_before_ = 0, reads_after_ = 0;
};

struct Sample {
  double ms = 0;
  uint64_t reads = 0;
  int rows = 0;
  bool ok = false;
};

// A start of the reader in `point`; with `row` >= 0 it then opens the area
// of that list row.
struct Case {
  std::string name;
  std::string point;
  int row = -1;
  bool pty = false;
  bool program = false;  // the zolt program itself, see RunProgram
};

// `since`: when the start began, if before the reader's construction (the
// terminal driver's own start).
Sample StartUp(const Case& c, tv::Terminal* screen, std::optional<Clock::time_point> since) {
  ScriptedTerminal terminal(screen, {tv::kbEsc}, -1);
  os::FakeClock clock;
  os::FakeProcessRunner runner;
  Sample s;
  const Clock::time_point start = since.value_or(Clock::now());
  reader::ReaderApp app(terminal, clock, runner, c.point);
  if (!terminal.first_frame() || !app.ready()) return s;
  s.ms = Ms(*terminal.first_frame() - start);
  s.reads = app.base().ReadCalls();
  s.ok = true;
  return s;
}

Sample OpenArea(const Case& c, tv::Terminal* screen) {
  std::vector<tv::KeyCode> keys{tv::kbEsc};  // closes the About box
  for (int i = 0; i < c.row; ++i) keys.push_back(tv::kbDown);
  keys.push_back(tv::kbEnter);
  ScriptedTerminal terminal(screen, keys, static_cast<int>(keys.size()) - 1);
  os::FakeClock clock;
  os::FakeProcessRunner runner;
  reader::ReaderApp app(terminal, clock, runner, c.point);
  terminal.read_calls = [&app] { return app.base().ReadCalls(); };
  Sample s;
  if (!app.ready()) return s;
  app.Run();
  const int rows = app.state().RowCount[reader::vmEchoList];
  if (std::optional<double> ms = terminal.AnswerMs()) {
    s.ms = *ms;
    s.reads = terminal.AnswerReads();
    s.rows = rows;
    s.ok = rows > 0;
  }
  app.Shutdown();
  return s;
}

Sample RunCase(const Case& c, tv::Terminal* screen,
               std::optional<Clock::time_point> since = std::nullopt) {
  return c.row < 0 ? StartUp(c, screen, since) : OpenArea(c, screen);
}

#ifdef ZOLT_BENCH_PTY
// The case in a child process whose standard input and output are a fresh
// 80x25 pseudo-terminal, drawn by the real terminal driver; this process
// reads everything the driver writes, as a terminal would. A start-up is
// timed from the driver's start, which the program's main does first.
Sample RunOnPseudoTerminal(const Case& c) {
  Sample s;
  int result_pipe[2];
  if (::pipe(result_pipe) != 0) return s;
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return s;
  if (pid == 0) {
    ::close(result_pipe[0]);
    ::setenv("TERM", "xterm-256color", 0);
    ::setenv("LANG", "C.UTF-8", 0);
    Sample child;
    // The reader's start on a terminal begins with the driver's own, as in
    // the program's main.
    const Clock::time_point start = Clock::now();
    auto opened = tv::NcursesTerminal::Open();
    if (opened.ok()) {
      std::unique_ptr<tv::NcursesTerminal> terminal = std::move(*opened);
      child = RunCase(c, terminal.get(), start);
    }
    (void)::write(result_pipe[1], &child, sizeof child);
    _exit(0);
  }
  ::close(result_pipe[1]);
  char buffer[65536];
  int status = 0;
  for (;;) {
    struct pollfd p {
      master, POLLIN, 0
    };
    if (::poll(&p, 1, 20) > 0 && ::read(master, buffer, sizeof buffer) > 0) continue;
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
  }
  if (::read(result_pipe[0], &s, sizeof s) != static_cast<ssize_t>(sizeof s)) s = Sample{};
  ::close(result_pipe[0]);
  ::close(master);
  return s;
}
#endif

#if defined(ZOLT_BENCH_PTY) && defined(ZOLT_PROGRAM)
// The program itself, started on a fresh 80x25 pseudo-terminal in the point
// folder, timed from the fork to the last byte of its first frame: after it
// the program waits for a key and writes nothing (the About box's credits
// start moving only at the next second), so the frame is complete once the
// terminal has been quiet for kQuietMs. This is what a user waits for.
Sample RunProgram(const Case& c) {
  constexpr int kQuietMs = 40;
  Sample s;
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const Clock::time_point start = Clock::now();
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return s;
  if (pid == 0) {
    if (::chdir(c.point.c_str()) != 0) _exit(126);
    ::setenv("TERM", "xterm-256color", 0);
    ::setenv("LANG", "C.UTF-8", 0);
    ::execl(ZOLT_PROGRAM, "zolt", static_cast<char*>(nullptr));
    _exit(127);
  }
  char buffer[65536];
  std::size_t total = 0;
  std::optional<Clock::time_point> last;
  for (;;) {
    struct pollfd p {
      master, POLLIN, 0
    };
    const int ready = ::poll(&p, 1, kQuietMs);
    if (ready > 0) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      total += static_cast<std::size_t>(n);
      last = Clock::now();
      continue;
    }
    if (last || Clock::now() - start > std::chrono::seconds(5)) break;
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(master);
  // A frame of 80x25 cells is well over a kilobyte; less is a failed start.
  if (last && total > 1024) {
    s.ms = Ms(*last - start);
    s.ok = true;
  }
  return s;
}
#endif

Sample Run(const Case& c) {
#if defined(ZOLT_BENCH_PTY) && defined(ZOLT_PROGRAM)
  if (c.program) return RunProgram(c);
#endif
#ifdef ZOLT_BENCH_PTY
  if (c.pty) return RunOnPseudoTerminal(c);
#endif
  return RunCase(c, nullptr);
}

std::vector<Case> Cases(const std::string& fixtures) {
  auto point = [fixtures](int messages) { return fixtures + "/m" + std::to_string(messages); };
  std::vector<Case> cases;
  bool pty_modes[] = {false, true};
  for (bool pty : pty_modes) {
#ifndef ZOLT_BENCH_PTY
    if (pty) break;
#endif
    const std::string prefix = pty ? "pty " : "";
    for (int n : {0, 1024, 4096, kFullBase}) {
      cases.push_back({prefix + "start-up " + std::to_string(n), point(n), -1, pty});
    }
    cases.push_back({prefix + "open " + std::to_string(kSmallAreaMessages), point(kFullBase),
                     kSmallArea - 1, pty});
    cases.push_back({prefix + "open " + std::to_string(kLargeAreaMessages), point(kFullBase),
                     kLargeArea - 1, pty});
  }
#if defined(ZOLT_BENCH_PTY) && defined(ZOLT_PROGRAM)
  for (int n : {0, 1024, 4096, kFullBase}) {
    cases.push_back({"zolt start-up " + std::to_string(n), point(n), -1, true, true});
  }
#endif
  return cases;
}

struct Figures {
  double median_ms = 0;
  double min_ms = 0;
  uint64_t reads = 0;
  int rows = 0;
  bool ok = true;
};

Figures Summarise(std::vector<Sample> samples) {
  Figures f;
  if (samples.empty()) return f;
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
  f.median_ms = samples[samples.size() / 2].ms;
  f.min_ms = samples.front().ms;
  f.reads = samples.front().reads;
  f.rows = samples.front().rows;
  for (const Sample& s : samples) f.ok = f.ok && s.ok && s.reads == f.reads;
  return f;
}

// Runs every case `runs` times after one warm-up run each.
std::vector<std::pair<std::string, Figures>> Measure(const std::string& fixtures, int runs,
                                                     const std::string& only) {
  std::vector<std::pair<std::string, Figures>> result;
  for (const Case& c : Cases(fixtures)) {
    if (c.name.find(only) == std::string::npos) continue;
    (void)Run(c);
    std::vector<Sample> samples;
    for (int r = 0; r < runs; ++r) samples.push_back(Run(c));
    result.emplace_back(c.name, Summarise(std::move(samples)));
  }
  return result;
}

// --- Fixtures -------------------------------------------------------------

std::string ConfigText(const std::string& point) {
  std::string areas;
  for (int b = 1; b <= kAreas; ++b) {
    char line[80];
    std::snprintf(line, sizeof line, "%3d 1 1 BENCH.%02d Bench area %d\r\n", b, b, b);
    areas += line;
  }
  return "Elin Vasko\r\nAKAs\r\n2:280/1.7\r\n.\r\n" + point + "/msgbase\r\nnano\r\n" + point +
         "/tools\r\ntoss\r\nscan\r\npack\r\nlink\r\nOrigins\r\nA bench point\r\n.\r\nAreas\r\n" +
         areas + ".\r\nIgnore from\r\n.\r\nIgnore subject\r\n.\r\n" + point +
         "/netmail\r\n.\r\n.\r\n.\r\nN\r\nN\r\nN\r\nreserved\r\n";
}

// The boards of the messages of a base, in file order. The full base holds
// the two measured areas; the rest is spread over the other boards, all of
// them interleaved as a tosser appends them.
std::vector<uint8_t> BoardsOf(int messages) {
  std::vector<uint8_t> boards;
  if (messages != kFullBase) {
    for (int i = 0; i < messages; ++i) boards.push_back(static_cast<uint8_t>(i % kAreas + 1));
    return boards;
  }
  boards.insert(boards.end(), kSmallAreaMessages, kSmallArea);
  boards.insert(boards.end(), kLargeAreaMessages, kLargeArea);
  const int others = kAreas - 2;
  for (int i = 0; static_cast<int>(boards.size()) < messages; ++i) {
    boards.push_back(static_cast<uint8_t>(3 + i % others));
  }
  std::mt19937 random(18);
  std::shuffle(boards.begin(), boards.end(), random);
  return boards;
}

std::vector<tools::MessageSpec> MessagesOf(const std::vector<uint8_t>& boards) {
  static const char* const kTopics[] = {"Modems",    "Re: modems",     "apples",
                                        "RE:Apples", "Zebra crossing", "re: zebra crossing",
                                        "Points"};
  std::vector<tools::MessageSpec> messages;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    tools::MessageSpec m;
    m.Board = boards[i];
    m.From = "Author " + std::to_string(i % 97);
    m.To = i % 50 == 0 ? "Elin Vasko" : "All";
    m.Subject = std::string(kTopics[i % 7]) + " " + std::to_string(i % 211);
    char date[16];
    std::snprintf(date, sizeof date, "%02zu-%02zu-%02zu", i % 12 + 1, i % 28 + 1, 90 + i % 10);
    m.Date = date;
    m.Time = "09:05";
    m.MsgAttr = i % 17 == 0 ? 0x11 : i % 3 == 0 ? 0x10 : 0;
    m.Body =
        "Hello,\r\n\r\nA line of an ordinary message, about this long.\r\n"
        "And another one, a little longer than the first line was.\r\n\r\nBye.\r\n";
    messages.push_back(std::move(m));
  }
  return messages;
}

bool MakePoint(const std::string& point, int messages) {
  std::filesystem::create_directories(point + "/tools");
  std::filesystem::create_directories(point + "/netmail");
  std::ofstream(point + "/ZOLT.CTL", std::ios::binary) << ConfigText(point);
  if (!hudson::CreateBase(point + "/msgbase").ok()) return false;
  std::ostringstream out, err;
  if (messages == 0) return true;
  base::Status s =
      tools::PostMessages(point + "/msgbase", MessagesOf(BoardsOf(messages)), out, err);
  if (!s.ok())
    std::fprintf(stderr, "startup_bench: %s %s\n", s.message().c_str(), err.str().c_str());
  return s.ok();
}

bool MakeFixtures(const std::string& dir) {
  for (int n : {0, 1024, 4096, kFullBase}) {
    if (!MakePoint(dir + "/m" + std::to_string(n), n)) return false;
  }
  return true;
}

// --- Output ---------------------------------------------------------------

void PrintRaw(const std::vector<std::pair<std::string, Figures>>& figures) {
  for (const auto& [name, f] : figures) {
    std::printf("%s|%.4f|%.4f|%llu|%d|%d\n", name.c_str(), f.median_ms, f.min_ms,
                static_cast<unsigned long long>(f.reads), f.rows, f.ok ? 1 : 0);
  }
}

std::map<std::string, std::vector<Figures>> ParseRaw(const std::string& text,
                                                     std::vector<std::string>* order) {
  std::map<std::string, std::vector<Figures>> result;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream parts(line);
    for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
    if (fields.size() != 6) continue;
    Figures f;
    f.median_ms = std::atof(fields[1].c_str());
    f.min_ms = std::atof(fields[2].c_str());
    f.reads = std::strtoull(fields[3].c_str(), nullptr, 10);
    f.rows = std::atoi(fields[4].c_str());
    f.ok = fields[5] == "1";
    if (order && std::find(order->begin(), order->end(), fields[0]) == order->end()) {
      order->push_back(fields[0]);
    }
    result[fields[0]].push_back(f);
  }
  return result;
}

// The output of `program --fixtures dir --runs n --raw`.
std::string RunChild(const std::string& program, const std::string& fixtures, int runs,
                     const std::string& only) {
  std::string command =
      "'" + program + "' --fixtures '" + fixtures + "' --runs " + std::to_string(runs) + " --raw";
  if (!only.empty()) command += " --case '" + only + "'";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    ::pclose(pipe);
  }
  return output;
}

// The median of the rounds' medians, the smallest minimum.
Figures Combine(const std::vector<Figures>& rounds) {
  Figures f;
  if (rounds.empty()) return f.ok = false, f;
  std::vector<double> medians;
  f.min_ms = rounds.front().min_ms;
  f.reads = rounds.front().reads;
  f.rows = rounds.front().rows;
  for (const Figures& r : rounds) {
    medians.push_back(r.median_ms);
    f.min_ms = std::min(f.min_ms, r.min_ms);
    f.ok = f.ok && r.ok && r.reads == f.reads;
  }
  std::sort(medians.begin(), medians.end());
  f.median_ms = medians[medians.size() / 2];
  return f;
}

void PrintOne(const std::vector<std::pair<std::string, Figures>>& figures) {
  std::printf("%-20s %10s %10s %12s %6s\n", "case", "median ms", "min ms", "read calls", "rows");
  for (const auto& [name, f] : figures) {
    std::printf("%-20s %10.3f %10.3f %12llu %6d%s\n", name.c_str(), f.median_ms, f.min_ms,
                static_cast<unsigned long long>(f.reads), f.rows, f.ok ? "" : "  FAILED");
  }
}

int Compare(const std::string& self, const std::string& other, const std::string& fixtures,
            int runs, int rounds, const std::string& only) {
  std::map<std::string, std::vector<Figures>> before, after;
  std::vector<std::string> order;
  for (int r = 0; r < rounds; ++r) {
    for (auto& [name, list] : ParseRaw(RunChild(other, fixtures, runs, only), &order))
      before[name].insert(before[name].end(), list.begin(), list.end());
    for (auto& [name, list] : ParseRaw(RunChild(self, fixtures, runs, only), nullptr))
      after[name].insert(after[name].end(), list.begin(), list.end());
  }
  std::printf("%-20s | %10s %10s %6s | %10s %10s %6s | %6s %6s\n", "case", "before ms", "after ms",
              "ratio", "before rd", "after rd", "ratio", "rows", "rows");
  std::map<std::string, std::pair<Figures, Figures>> combined;
  bool ok = true;
  for (const std::string& name : order) {
    Figures b = Combine(before[name]), a = Combine(after[name]);
    combined[name] = {b, a};
    ok = ok && a.ok && b.ok;
    std::printf("%-20s | %10.3f %10.3f %6.2f | %10llu %10llu %6.3f | %6d %6d%s\n", name.c_str(),
                b.median_ms, a.median_ms, a.median_ms / b.median_ms,
                static_cast<unsigned long long>(b.reads), static_cast<unsigned long long>(a.reads),
                b.reads ? static_cast<double>(a.reads) / b.reads : 0.0, b.rows, a.rows,
                a.ok && b.ok ? "" : "  FAILED");
  }
  auto ratio = [&](const std::string& x, const std::string& y, bool after_side) {
    const Figures& fx = after_side ? combined[x].second : combined[x].first;
    const Figures& fy = after_side ? combined[y].second : combined[y].first;
    return fy.median_ms > 0 ? fx.median_ms / fy.median_ms : 0.0;
  };
  for (const std::string prefix : {"", "pty ", "zolt "}) {
    const std::string empty = prefix + "start-up 0";
    const std::string full = prefix + "start-up " + std::to_string(kFullBase);
    const std::string small = prefix + "open " + std::to_string(kSmallAreaMessages);
    const std::string large = prefix + "open " + std::to_string(kLargeAreaMessages);
    if (combined.find(full) == combined.end()) continue;
    std::printf("%-33s %10.2f %10.2f\n", (full + " / " + empty).c_str(), ratio(full, empty, false),
                ratio(full, empty, true));
    if (combined.find(large) == combined.end()) continue;
    std::printf("%-33s %10.2f %10.2f\n", (large + " / " + small).c_str(),
                ratio(large, small, false), ratio(large, small, true));
  }
  std::printf("(medians of %d rounds of %d runs each, the two builds taking turns)\n", rounds,
              runs);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  int rounds = 5;
  bool raw = false;
  std::string fixtures, against, only;
  for (int k = 1; k < argc; ++k) {
    std::string arg = argv[k];
    if (arg == "--runs" && k + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++k]));
    } else if (arg == "--rounds" && k + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++k]));
    } else if (arg == "--fixtures" && k + 1 < argc) {
      fixtures = argv[++k];
    } else if (arg == "--against" && k + 1 < argc) {
      against = argv[++k];
    } else if (arg == "--case" && k + 1 < argc) {
      only = argv[++k];
    } else if (arg == "--raw") {
      raw = true;
    } else {
      std::fprintf(stderr,
                   "usage: startup_bench [--runs N] [--rounds R] [--against OTHER] "
                   "[--case TEXT] [--fixtures DIR] [--raw]\n");
      return 2;
    }
  }
  std::string made;
  if (!fixtures.empty() && !std::filesystem::exists(fixtures + "/m0/ZOLT.CTL")) {
    // Folders asked for that are not there yet are made there and kept.
    std::filesystem::create_directories(fixtures);
    if (!MakeFixtures(fixtures)) return 1;
  } else if (fixtures.empty()) {
    char pattern[] = "/tmp/zolt-startup-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    made = fixtures = pattern;
    if (!MakeFixtures(fixtures)) {
      std::filesystem::remove_all(made);
      return 1;
    }
  }
  int status = 0;
  if (!against.empty()) {
    status = Compare(std::filesystem::canonical("/proc/self/exe"), against, fixtures, runs, rounds,
                     only);
  } else {
    auto figures = Measure(fixtures, runs, only);
    if (raw) {
      PrintRaw(figures);
    } else {
      PrintOne(figures);
    }
    for (const auto& [name, f] : figures) status |= f.ok ? 0 : 1;
  }
  if (!made.empty()) std::filesystem::remove_all(made);
  return status;
}
