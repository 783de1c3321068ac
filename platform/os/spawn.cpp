/*
 * Runs a program in a chosen directory, waits for it and reports failures as DOS error codes. Run
 * first has LocateProgram turn directory and program into a checked path, then splits the argument
 * text into words, sets up the child's directory and signals, and spawns it. LocateProgram and Run
 * resolve the directory through the same helper, so the place searched and the place the child
 * starts in agree. System errors are mapped by DosErrorOfErrno.
 */
#include "platform/os/spawn.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/directory.h"
#include "platform/os/file_lookup.h"

extern char** environ;

namespace os {
namespace {

// execvp's search path when PATH is not set.
constexpr const char* kDefaultPath = "/bin:/usr/bin";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "a" gives ".", "/a" gives "/" and "/a/b" gives "/a".
std::string ParentOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Checks one candidate file: 0 when it can be executed, else its DOS code.
int CheckCandidate(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    int e = errno;
    // ENOENT covers a missing file and a missing directory alike. DOS has a code for each, so the
    // parent is examined to tell them apart.
    if (e == ENOENT) {
      struct stat parent;
      if (::stat(ParentOf(path).c_str(), &parent) != 0 || !S_ISDIR(parent.st_mode)) {
        return kDosPathNotFound;
      }
      return kDosFileNotFound;
    }
    return DosErrorOfErrno(e);
  }
  // Must come before the access test, because X_OK on a directory means it may be searched and
  // would succeed.
  if (S_ISDIR(st.st_mode)) return kDosAccessDenied;
  if (::access(path.c_str(), X_OK) != 0) return DosErrorOfErrno(errno);
  return kDosOk;
}

// The directory a program runs in, as an absolute path; empty when the
// current directory cannot be determined.
std::string AbsoluteDirectory(std::string_view directory) {
  if (!directory.empty() && directory[0] == '/') return std::string(directory);
  base::Result<std::string> cwd = CurrentDirectory();
  if (!cwd.ok()) return {};
  if (directory.empty()) return *cwd;
  return JoinPath(*cwd, directory);
}

// Ignores SIGINT and SIGQUIT while it lives, as system() does around its
// wait: those keys belong to the child.
class InterruptsIgnored {
 public:
  // The old dispositions are saved so the destructor can put them back on every way out of the
  // scope.
  InterruptsIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_int_);
    ::sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~InterruptsIgnored() {
    ::sigaction(SIGINT, &old_int_, nullptr);
    ::sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  // A copy would restore the dispositions a second time.
  InterruptsIgnored(const InterruptsIgnored&) = delete;
  InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

 private:
  struct sigaction old_int_ = {};
  struct sigaction old_quit_ = {};
};

}  // namespace

// Also takes the error numbers that posix_spawn returns directly. Anything not listed becomes a
// general failure.
int DosErrorOfErrno(int error_number) {
  switch (error_number) {
    case 0:
      return kDosOk;
    case ENOENT:
      return kDosFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return kDosPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
      return kDosAccessDenied;
    case ENOMEM:
    case EAGAIN:
      return kDosNotEnoughMemory;
    case E2BIG:
      return kDosInvalidEnvironment;
    case ENOEXEC:
    case ELIBBAD:
      return kDosInvalidFormat;
    default:
      return kDosGeneralFailure;
  }
}

// Splits on blanks with shell-like quotes but no expansion. Quoted and plain pieces that touch
// form one word: a'b c'"d" gives "ab cd". An empty pair of quotes gives an empty word.
std::vector<std::string> SplitCommandTail(std::string_view tail) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const std::size_t n = tail.size();
  while (true) {
    while (i < n && IsBlank(tail[i])) ++i;
    if (i == n) break;
    std::string word;
    while (i < n && !IsBlank(tail[i])) {
      char c = tail[i];
      if (c == '\'') {
        std::size_t end = tail.find('\'', i + 1);
        // An unclosed quote runs to the end of the text.
        if (end == std::string_view::npos) end = n;
        word.append(tail.substr(i + 1, end - i - 1));
        i = end < n ? end + 1 : n;
      } else if (c == '"') {
        ++i;
        while (i < n && tail[i] != '"') {
          // Inside double quotes a backslash escapes only a quote or another backslash; before
          // anything else it stays in the word.
          if (tail[i] == '\\' && i + 1 < n && (tail[i + 1] == '"' || tail[i + 1] == '\\')) ++i;
          word.push_back(tail[i]);
          ++i;
        }
        if (i < n) ++i;  // the closing quote
      } else {
        word.push_back(c);
        ++i;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string ShellProgram() {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "/bin/sh";
}

// Returns the path to run, or an empty string with the reason in error. The directory is checked
// before the program, so a bad directory is reported even when the program name is wrong too.
std::string LocateProgram(std::string_view directory, std::string_view program, int* error) {
  *error = kDosOk;
  std::string base = AbsoluteDirectory(directory);
  if (base.empty()) {
    *error = kDosPathNotFound;
    return {};
  }
  struct stat st;
  if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *error = errno == EACCES ? kDosAccessDenied : kDosPathNotFound;
    return {};
  }
  // Execute permission on a directory is the right to enter it, which the child needs in order to
  // start there.
  if (::access(base.c_str(), X_OK) != 0) {
    *error = kDosAccessDenied;
    return {};
  }
  if (program.empty()) {
    *error = kDosFileNotFound;
    return {};
  }
  // A name with a slash skips the PATH search. A relative one is resolved from the child's
  // directory, not the caller's.
  if (program.find('/') != std::string_view::npos) {
    std::string path = program[0] == '/' ? std::string(program) : JoinPath(base, program);
    *error = CheckCandidate(path);
    return *error == kDosOk ? path : std::string();
  }

  const char* path_env = std::getenv("PATH");
  // A PATH that is set but empty does not get the default: it is searched as one empty entry,
  // meaning the child's directory.
  std::string_view search = path_env != nullptr ? path_env : kDefaultPath;
  bool denied = false;
  auto try_in = [&](std::string_view dir) -> std::string {
    std::string where =
        dir.empty() ? base : (dir[0] == '/' ? std::string(dir) : JoinPath(base, dir));
    std::string path = JoinPath(where, program);
    int e = CheckCandidate(path);
    if (e == kDosOk) return path;
    // Only noted, because a later directory may hold a copy that can run.
    if (e == kDosAccessDenied) denied = true;
    return {};
  };
  std::size_t start = 0;
  // The "<=" lets a trailing colon count as an empty entry: for "/bin:" the second round starts at
  // 5, the size, and tries base.
  while (start <= search.size()) {
    std::size_t colon = search.find(':', start);
    if (colon == std::string_view::npos) colon = search.size();
    std::string found = try_in(search.substr(start, colon - start));
    if (!found.empty()) return found;
    start = colon + 1;
  }
  // The child's own directory is tried last, after all of PATH.
  std::string found = try_in(base);
  if (!found.empty()) return found;
  *error = denied ? kDosAccessDenied : kDosFileNotFound;
  return {};
}

SpawnResult SystemProcessRunner::Run(std::string_view directory, std::string_view program,
                                     std::string_view arguments) {
  SpawnResult result;
  std::string path = LocateProgram(directory, program, &result.error);
  if (result.error != kDosOk) return result;

  std::vector<std::string> words = SplitCommandTail(arguments);
  // The child sees the program name as the caller gave it, not the path that was found.
  words.insert(words.begin(), std::string(program));
  std::vector<char*> argv;
  // argv points into the strings of words, so words must stay unchanged until the spawn is done.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    result.error = kDosNotEnoughMemory;
    return result;
  }
  // From here on each exit must destroy what was initialised before it.
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    result.error = kDosNotEnoughMemory;
    return result;
  }
  std::string dir = AbsoluteDirectory(directory);
  int rc = 0;
  // The change happens in the child alone; the caller's current directory stays as it is.
  if (!directory.empty()) rc = posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The child starts with no signal blocked, whatever the caller's mask is.
  if (rc == 0) rc = posix_spawnattr_setsigmask(&attr, &none);
  // Ignored signals stay ignored across exec, so without this the child would inherit the ignored
  // SIGINT and SIGQUIT set below.
  if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr, &all);
  // The mask and the defaults take effect only when these flags are set.
  if (rc == 0) rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  if (rc == 0) {
    // Set before the spawn, so an interrupt key pressed as the child starts cannot end the caller.
    InterruptsIgnored ignored;
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so rc, not errno, is mapped at the end.
    rc = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    if (rc == 0) {
      int status = 0;
      pid_t waited;
      // A wait interrupted by a signal is taken up again; otherwise the child's status would be
      // lost.
      do {
        waited = ::waitpid(pid, &status, 0);
      } while (waited < 0 && errno == EINTR);
      if (waited == pid) {
        // A normal exit gives its own code; death by a signal gives 128 plus its number, so
        // SIGTERM (15) shows as 143.
        if (WIFEXITED(status))
          result.exit_status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
          result.exit_status = 128 + WTERMSIG(status);
      }
    }
  }
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) result.error = DosErrorOfErrno(rc);
  return result;
}

}  // namespace os
