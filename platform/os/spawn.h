#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace os {

// The DOS error codes of program loading that a spawn reports.
inline constexpr int kDosOk = 0;
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosNotEnoughMemory = 8;
inline constexpr int kDosInvalidEnvironment = 10;
inline constexpr int kDosInvalidFormat = 11;
// Any other failure of the operating system to start the program.
inline constexpr int kDosGeneralFailure = 31;

// The DOS code of program loading for an errno value of exec, chdir or
// spawn.
int DosErrorOfErrno(int error_number);

struct SpawnResult {
  // 0 when the program ran, else the DOS code of why it could not be loaded.
  int error = kDosOk;
  // The program's exit status when it ran; 128 + the signal number when a
  // signal ended it.
  int exit_status = 0;
};

// Splits a command tail into words as a shell would, without running one:
// blanks (spaces and tabs) separate words; single quotes group everything
// up to the next single quote; double quotes group too, and inside them a
// backslash takes away the meaning of a following " or \. Outside quotes a
// backslash is an ordinary character, so DOS-style paths pass unchanged. A
// quote left open runs to the end of the tail. "" gives an empty word.
std::vector<std::string> SplitCommandTail(std::string_view tail);

// The command interpreter to start for a shell: COMSPEC when set and not
// empty, else SHELL, else /bin/sh.
std::string ShellProgram();

// Where `program` would be started from when run in `directory` (empty: the
// current directory). A name with a "/" is taken as it is (relative to
// `directory`); any other name is looked up in PATH like execvp does, and
// when PATH has no such program, in `directory` itself, where a DOS program
// would have been loaded from (so "TossCommand toss" finds the toss script
// in the tools directory). The result is an absolute path, and `error` 0; on
// failure `error` is set to the DOS code: 2 not found, 3 `directory` or the
// program's directory missing, 5 found but not executable (or a directory).
std::string LocateProgram(std::string_view directory, std::string_view program, int* error);

// Runs external programs and waits for them. The reader gets a ProcessRunner& so
// that tests can record what it would start.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs `program` with the words of `arguments` (SplitCommandTail) in
  // `directory` (empty: the current directory) and waits for it to end.
  virtual SpawnResult Run(std::string_view directory, std::string_view program,
                          std::string_view arguments) = 0;
};

// Starts real programs with posix_spawn. The program is located first
// (LocateProgram), so that a missing or unusable program is reported with
// its DOS code instead of surfacing as a child that exits with 127. The
// child gets the process's environment, default signal dispositions and an
// empty signal mask; the directory is changed in the child only, so the
// caller's current directory never moves. While it waits, the caller ignores
// SIGINT and SIGQUIT (as system() does), so that Ctrl-C in a child shell
// does not end the reader.
class SystemProcessRunner final : public ProcessRunner {
 public:
  SpawnResult Run(std::string_view directory, std::string_view program,
                  std::string_view arguments) override;
};

// Records each call and answers with a preset result; an action, when set,
// plays the program (an editor that changes its file, say) and gives the
// result instead.
class FakeProcessRunner final : public ProcessRunner {
 public:
  struct Call {
    std::string directory;
    std::string program;
    std::string arguments;
  };
  using Action = std::function<SpawnResult(const Call& call)>;
  SpawnResult Run(std::string_view directory, std::string_view program,
                  std::string_view arguments) override {
    calls_.push_back({std::string(directory), std::string(program), std::string(arguments)});
    return action_ ? action_(calls_.back()) : result_;
  }
  void SetResult(SpawnResult result) { result_ = result; }
  void SetAction(Action action) { action_ = std::move(action); }
  const std::vector<Call>& calls() const { return calls_; }

 private:
  SpawnResult result_;
  Action action_;
  std::vector<Call> calls_;
};

}  // namespace os
