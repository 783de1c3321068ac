#include "platform/os/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace os {
namespace {

// The state a handler may touch: lock-free atomics and a pipe.
std::atomic<bool> g_active{false};
volatile sig_atomic_t g_termination = 0;
volatile sig_atomic_t g_stop = 0;
volatile sig_atomic_t g_continue = 0;
int g_pipe[2] = {-1, -1};

constexpr std::array<int, 6> kWatched = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGTSTP, SIGCONT};
struct sigaction g_previous[kWatched.size()];

void Note(int signal) {
  const int saved = errno;
  switch (signal) {
    case SIGTSTP:
      g_stop = 1;
      break;
    case SIGCONT:
      g_continue = 1;
      break;
    default:
      if (g_termination == 0) g_termination = signal;
      break;
  }
  const char byte = 1;
  // The pipe is non-blocking: when it is full, the loop is awake already.
  ssize_t ignored = ::write(g_pipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void Handle(int signal, void (*handler)(int), struct sigaction* previous = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  // One handler runs at a time, so the notes are never written twice at once.
  sigemptyset(&action.sa_mask);
  for (int s : kWatched) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, previous);
}

}  // namespace

SignalWatch::SignalWatch() {
  bool expected = false;
  if (!g_active.compare_exchange_strong(expected, true)) return;
  if (::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    g_active = false;
    return;
  }
  g_termination = 0;
  g_stop = 0;
  g_continue = 0;
  for (std::size_t i = 0; i < kWatched.size(); ++i) Handle(kWatched[i], Note, &g_previous[i]);
  installed_ = true;
}

SignalWatch::~SignalWatch() {
  if (!installed_) return;
  for (std::size_t i = 0; i < kWatched.size(); ++i)
    ::sigaction(kWatched[i], &g_previous[i], nullptr);
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
  g_active = false;
}

int SignalWatch::wake_fd() const { return installed_ ? g_pipe[0] : -1; }

void SignalWatch::Drain() {
  if (!installed_) return;
  char buffer[64];
  while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

int SignalWatch::termination() const { return installed_ ? g_termination : 0; }

bool SignalWatch::TakeStop() {
  if (!installed_ || g_stop == 0) return false;
  g_stop = 0;
  return true;
}

bool SignalWatch::TakeContinue() {
  if (!installed_ || g_continue == 0) return false;
  g_continue = 0;
  return true;
}

void SignalWatch::StopNow() {
  Handle(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigset_t old;
  ::sigprocmask(SIG_UNBLOCK, &tstp, &old);
  ::raise(SIGTSTP);
  // Here once continued.
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  if (installed_) Handle(SIGTSTP, Note);
}

void SignalWatch::EndBy(int signal) {
  Handle(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  // A signal whose default does not end the process (none of ours): the
  // shell's convention by hand.
  ::_exit(128 + signal);
}

}  // namespace os
