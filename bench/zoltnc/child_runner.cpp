/*
 * Measures programs through a helper process that the constructor forks and joins to the caller by
 * two pipes. Run sends four strings down one pipe; Serve reads them, has ForkAndMeasure run the
 * program, and returns the ChildMeasure as raw bytes on the other. Each request gets one reply
 * before the next is sent, and both ends must keep the same field order. Closing the request pipe
 * ends the helper, which the destructor then reaps.
 */
#include "bench/zoltnc/child_runner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>

namespace nodelist_bench {
namespace {

// A pipe may take only part of the data in one write, so the loop goes on from where the last one
// stopped.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, at, size);
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A read of 0 means the other end is closed; the false it gives here is how Serve learns to stop.
bool ReadAll(int fd, void* data, std::size_t size) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, at, size);
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The length goes first in the machine's own byte order, which suits two processes of one program:
// "echo" travels as 4 + 4 bytes.
bool WriteString(int fd, const std::string& text) {
  const auto size = static_cast<uint32_t>(text.size());
  return WriteAll(fd, &size, sizeof size) && WriteAll(fd, text.data(), text.size());
}

bool ReadString(int fd, std::string& text) {
  uint32_t size = 0;
  if (!ReadAll(fd, &size, sizeof size)) return false;
  text.assign(size, '\0');
  return ReadAll(fd, text.data(), size);
}

ChildMeasure ForkAndMeasure(const std::string& program, const std::string& directory,
                            const std::string& argument, const std::string& out_path) {
  ChildMeasure m;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid < 0) return m.status = -1, m;
  if (pid == 0) {
    // Exit code 126 means that the folder or output file could not be prepared, 127 that the
    // program could not be started.
    if (::chdir(directory.c_str()) != 0) _exit(126);
    int fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(126);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child, so an earlier, larger run does not affect its peak.
  if (::wait4(pid, &status, 0, &usage) != pid) return m.status = -1, m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peak_kb = usage.ru_maxrss;
  m.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.status = status;
  return m;
}

// The runner process: one request after the other until the pipe closes.
[[noreturn]] void Serve(int requests, int replies) {
  std::array<std::string, 4> request;
  for (;;) {
    for (std::string& field : request) {
      if (!ReadString(requests, field)) _exit(0);
    }
    ChildMeasure m = ForkAndMeasure(request[0], request[1], request[2], request[3]);
    if (!WriteAll(replies, &m, sizeof m)) _exit(0);
  }
}

}  // namespace

ChildRunner::ChildRunner() {
  int down[2], up[2];
  // Close-on-exec keeps the pipe ends out of the measured programs. On an early return pid_ stays
  // -1 and ok() is false.
  if (::pipe2(down, O_CLOEXEC) != 0) return;
  if (::pipe2(up, O_CLOEXEC) != 0) {
    ::close(down[0]), ::close(down[1]);
    return;
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(down[1]);
    ::close(up[0]);
    // Serve does not return, so the helper never runs the caller's code below.
    Serve(down[0], up[1]);
  }
  ::close(down[0]);
  ::close(up[1]);
  if (pid < 0) {
    ::close(down[1]), ::close(up[0]);
    return;
  }
  pid_ = pid;
  to_runner_ = down[1];
  from_runner_ = up[0];
}

ChildRunner::~ChildRunner() {
  // The pipes are closed before the wait: the helper sits in a read until then, and waiting first
  // would never end.
  if (pid_ <= 0) return;
  ::close(to_runner_);
  ::close(from_runner_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

ChildMeasure ChildRunner::Run(const std::string& program, const std::string& directory,
                              const std::string& argument, const std::string& out_path) {
  ChildMeasure m;
  m.status = -1;
  if (pid_ <= 0) return m;
  if (!WriteString(to_runner_, program) || !WriteString(to_runner_, directory) ||
      !WriteString(to_runner_, argument) || !WriteString(to_runner_, out_path) ||
      !ReadAll(from_runner_, &m, sizeof m)) {
    // A reply cut short may have filled part of m, so it is reset before the failure is marked.
    m = ChildMeasure{};
    m.status = -1;
  }
  return m;
}

}  // namespace nodelist_bench
