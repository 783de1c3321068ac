#pragma once

#include <signal.h>

#include <array>

namespace os {

// The signals that end or pause an interactive program: hang-up, terminate,
// interrupt and quit, and the stop and continue of job control. While a
// SignalWatch lives, their handlers only note what came and wake the
// descriptor wake_fd(); the program's event loop asks and acts (an ordered
// shutdown, a suspend of its screen), so nothing is cut off half-done.
//
// Signal dispositions belong to the process: at most one SignalWatch exists
// at a time (a second one installs nothing and reports !installed()).
// Handlers do not survive exec, so child programs get the default
// dispositions; the handlers restart interrupted system calls (a wait for a
// child goes on waiting).
class SignalWatch {
 public:
  SignalWatch();
  // Puts the dispositions back as they were.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  bool installed() const { return installed_; }
  // Readable while something has been noted and not yet Drain()ed; for poll.
  int wake_fd() const;
  // Empties the wake descriptor; what was noted stays noted.
  void Drain();

  // The first terminating signal that came (SIGHUP, SIGTERM, SIGINT,
  // SIGQUIT), or 0. It stays set: the program is on its way out.
  int termination() const;
  // Whether a stop (SIGTSTP) or a continue (SIGCONT) came since the last
  // call; each call clears its own note.
  bool TakeStop();
  bool TakeContinue();

  // Stops the process the way SIGTSTP's default would, and returns once it
  // is continued.
  void StopNow();

  // Ends the process by `signal` with its default disposition, so that the
  // parent sees the conventional status (a shell reports 128 + signal).
  [[noreturn]] static void EndBy(int signal);

  static constexpr std::array<int, 4> kTerminating = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

 private:
  bool installed_ = false;
};

}  // namespace os
