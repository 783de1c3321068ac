#pragma once

// Runs programs as child processes and measures each: wall time, CPU time
// and peak resident memory.
//
// The children are not forked from the caller. A forked child starts with
// the caller's resident pages, and the kernel keeps that figure as the
// child's peak across the exec, so a caller holding a large nodelist made
// every child look as large as itself. The runner instead forks one small
// process when it is made, before the caller grows, and that process forks
// and execs every child; a child's peak is then its own.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace nodelist_bench {

struct ChildMeasure {
  double seconds = 0;
  double cpu_seconds = 0;  // user and system time of the child
  long peak_kb = 0;        // the child's largest resident set
  int status = 0;          // as from wait; -1 when the child could not be run
};

class ChildRunner {
 public:
  // Make it early: its process is a copy of the caller as it is now.
  ChildRunner();
  ~ChildRunner();
  ChildRunner(const ChildRunner&) = delete;
  ChildRunner& operator=(const ChildRunner&) = delete;

  bool ok() const { return pid_ > 0; }

  // Runs `program argument` in `directory`, its standard output into the
  // file `out_path`.
  ChildMeasure Run(const std::string& program, const std::string& directory,
                   const std::string& argument, const std::string& out_path);

 private:
  pid_t pid_ = -1;
  int to_runner_ = -1;
  int from_runner_ = -1;
};

}  // namespace nodelist_bench
