#include "platform/os/signal_watch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace os {
namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

void (*HandlerOf(int signal))(int) {
  struct sigaction now {};
  ::sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST(SignalWatch, NotesTheFirstTerminatingSignalAndWakes) {
  for (int first : SignalWatch::kTerminating) {
    SCOPED_TRACE(first);
    SignalWatch watch;
    ASSERT_TRUE(watch.installed());
    EXPECT_EQ(watch.termination(), 0);
    EXPECT_FALSE(Readable(watch.wake_fd()));
    ::raise(first);
    ::raise(first == SIGTERM ? SIGHUP : SIGTERM);
    EXPECT_EQ(watch.termination(), first);
    EXPECT_TRUE(Readable(watch.wake_fd()));
    watch.Drain();
    EXPECT_FALSE(Readable(watch.wake_fd()));
    EXPECT_EQ(watch.termination(), first) << "the note outlives the drain";
  }
}

TEST(SignalWatch, StopAndContinueAreTakenOnce) {
  SignalWatch watch;
  EXPECT_FALSE(watch.TakeStop());
  ::raise(SIGTSTP);
  ::raise(SIGCONT);
  EXPECT_TRUE(watch.TakeStop());
  EXPECT_FALSE(watch.TakeStop());
  EXPECT_TRUE(watch.TakeContinue());
  EXPECT_FALSE(watch.TakeContinue());
  EXPECT_EQ(watch.termination(), 0);
}

TEST(SignalWatch, OnlyOneAtATimeAndTheOldHandlersComeBack) {
  const auto before = HandlerOf(SIGHUP);
  {
    SignalWatch watch;
    EXPECT_NE(HandlerOf(SIGHUP), before);
    SignalWatch second;
    EXPECT_FALSE(second.installed());
    EXPECT_EQ(second.wake_fd(), -1);
    ::raise(SIGHUP);
    EXPECT_EQ(second.termination(), 0);
    EXPECT_EQ(watch.termination(), SIGHUP);
  }
  EXPECT_EQ(HandlerOf(SIGHUP), before);
  SignalWatch again;
  EXPECT_TRUE(again.installed());
  EXPECT_EQ(again.termination(), 0) << "a new watch starts with nothing noted";
}

TEST(SignalWatch, EndByGivesTheParentTheSignal) {
  for (int signal : {SIGHUP, SIGTERM}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SignalWatch watch;
      SignalWatch::EndBy(signal);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
  }
}

TEST(SignalWatch, StopNowStopsUntilContinued) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A process group of its own, whose parent is in the same session: the
    // group is not orphaned, so the stop is not discarded when the test
    // itself runs in an orphaned group (under setsid, or a background job of
    // a script that has ended).
    ::setpgid(0, 0);
    SignalWatch watch;
    watch.StopNow();
    // Continued: the handler is back in place and noted the continue.
    ::raise(SIGTSTP);
    ::_exit(watch.TakeContinue() && watch.TakeStop() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace os
