/*
 * Exercises process starting against the real system: small shell scripts are written into a
 * scratch directory, run through the real runner, and judged by exit status, by the files they
 * leave behind and by the DOS code reported. The fixture makes a fresh scratch directory for each
 * of its tests and removes it afterwards, so no test sees another's files. Word splitting, the
 * choice of shell and the errno mapping are checked as plain functions, without starting a
 * process. The shell test changes environment variables that the whole process shares, so it
 * restores them at its end.
 */
#include "platform/os/spawn.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/os/directory.h"

namespace os {
namespace {

class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/zolt-spawn-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    std::filesystem::create_directory(dir_ + "/work");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Takes a name relative to the scratch directory and returns the full path. The mode is set by a
  // separate chmod because a stream creates files without execute permission, and chmod is not
  // narrowed by the umask.
  std::string WriteFile(const std::string& name, const std::string& text, mode_t mode) {
    std::string path = dir_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // script is run; Linux refuses to execute a file that is still open for writing.
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
    return path;
  }
  // A file that cannot be opened yields an empty string, so a script that never ran shows up as a
  // failed comparison.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir_;
  SystemProcessRunner runner_;
};

TEST_F(SpawnTest, RunsInTheWorkingDirectoryWithWordsAndExitStatus) {
  // The script writes its arguments, one per line in brackets, and its
  // directory into a file named relative to where it runs.
  std::string script = WriteFile("echo_args",
                                 "#!/bin/sh\n"
                                 "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt\n"
                                 "pwd -P > where.txt\n"
                                 "exit 3\n",
                                 0755);
  std::string before = *CurrentDirectory();
  // After C++ unescaping the tail covers each quoting rule: \" inside double quotes loses its
  // backslash, the unquoted DOS path keeps its own, "" survives as an empty word, and x"y z" joins
  // into one word.
  SpawnResult r = runner_.Run(dir_ + "/work", script,
                              "  -a 'two words' \"say \\\"hi\\\"\" C:\\FIDO\\IN \"\" x\"y z\"");
  EXPECT_EQ(r.error, kDosOk);
  EXPECT_EQ(r.exit_status, 3);
  // The script opened args.txt by a relative name, so finding it under work also shows that the
  // child started there.
  EXPECT_EQ(Slurp(dir_ + "/work/args.txt"),
            "[-a]\n[two words]\n[say \"hi\"]\n[C:\\FIDO\\IN]\n[]\n[xy z]\n");
  // pwd -P prints the path with symbolic links resolved, so the expected path is made canonical
  // too.
  EXPECT_EQ(Slurp(dir_ + "/work/where.txt"),
            std::filesystem::canonical(dir_ + "/work").string() + "\n");
  EXPECT_EQ(*CurrentDirectory(), before) << "the caller's directory never moves";
}

TEST_F(SpawnTest, FindsProgramsInPathAndInTheWorkingDirectory) {
  SpawnResult r = runner_.Run("", "true", "");
  EXPECT_EQ(r.error, kDosOk);
  EXPECT_EQ(r.exit_status, 0);
  // The quotes keep "exit 7" one word. Split in two, sh would run a bare exit, take 7 as $0 and
  // end with status 0.
  r = runner_.Run("", "sh", "-c 'exit 7'");
  EXPECT_EQ(r.error, kDosOk);
  EXPECT_EQ(r.exit_status, 7);
  // Not in PATH, but in the directory the program runs in, as a DOS tool
  // configured by its bare name would be.
  WriteFile("work/toss", "#!/bin/sh\nexit 0\n", 0755);
  r = runner_.Run(dir_ + "/work", "toss", "");
  EXPECT_EQ(r.error, kDosOk);
  // A relative program name is relative to the working directory.
  r = runner_.Run(dir_, "./work/toss", "");
  EXPECT_EQ(r.error, kDosOk);
}

TEST_F(SpawnTest, LoadErrorsGetTheirDosCodes) {
  // A valid script without any execute bit, so permission is the one thing that can stop it, even
  // when the tests run as root.
  WriteFile("plain.txt", "#!/bin/sh\nexit 0\n", 0644);
  // Has the execute bit, so it is located successfully and is refused only when the system tries
  // to load it.
  WriteFile("garbage", "this is not a program\n", 0755);
  struct Case {
    const char* name;
    std::string directory;
    std::string program;
    int error;
  } cases[] = {
      {"missing program by path", "", dir_ + "/nothing-here", kDosFileNotFound},
      {"missing program by name", "", "zolt-no-such-program-xyz", kDosFileNotFound},
      {"empty program name", "", "", kDosFileNotFound},
      {"missing directory of the program", "", dir_ + "/nodir/prog", kDosPathNotFound},
      {"missing working directory", dir_ + "/nodir", "true", kDosPathNotFound},
      {"working directory is a file", dir_ + "/plain.txt", "true", kDosPathNotFound},
      {"not executable", "", dir_ + "/plain.txt", kDosAccessDenied},
      {"a directory", "", dir_ + "/work", kDosAccessDenied},
      {"no interpreter line, not a binary", "", dir_ + "/garbage", kDosInvalidFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the load error is compared, since the exit status has meaning only for a program that
    // ran.
    EXPECT_EQ(runner_.Run(c.directory, c.program, "").error, c.error);
  }
}

TEST(SplitCommandTail, SplitsLikeAShellWithoutOne) {
  struct Case {
    const char* name;
    std::string tail;
    std::vector<std::string> words;
  } cases[] = {
      {"empty", "", {}},
      {"blanks only", " \t ", {}},
      {"blanks separate, leading ones too", "  -a\t-b  c ", {"-a", "-b", "c"}},
      {"single quotes keep everything", "'a \"b\" \\c'", {"a \"b\" \\c"}},
      {"double quotes with escapes", "\"a \\\" \\\\ \\n\"", {"a \" \\ \\n"}},
      {"quotes join with the word around them", "pre'x y'post", {"prex ypost"}},
      {"empty quotes give an empty word", "a '' b", {"a", "", "b"}},
      {"open quote runs to the end", "a \"b c", {"a", "b c"}},
      {"no shell: metacharacters stay", "$HOME;ls|x>y", {"$HOME;ls|x>y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole vectors also checks the number of words, so no words at all and a single
    // empty word count as different results.
    EXPECT_EQ(SplitCommandTail(c.tail), c.words);
  }
}

TEST(ShellProgram, ComspecThenShellThenBinSh) {
  const char* old_comspec = std::getenv("COMSPEC");
  const char* old_shell = std::getenv("SHELL");
  // Copied before the first setenv, which may invalidate what getenv returned. Afterwards the old
  // pointers serve only to tell whether a variable was set.
  std::string saved_comspec = old_comspec ? old_comspec : "";
  std::string saved_shell = old_shell ? old_shell : "";

  ::setenv("COMSPEC", "/usr/bin/fish", 1);
  ::setenv("SHELL", "/bin/bash", 1);
  EXPECT_EQ(ShellProgram(), "/usr/bin/fish");
  ::setenv("COMSPEC", "", 1);
  EXPECT_EQ(ShellProgram(), "/bin/bash");
  ::unsetenv("COMSPEC");
  ::unsetenv("SHELL");
  EXPECT_EQ(ShellProgram(), "/bin/sh");

  // A variable that was unset at the start needs no step here, because the unsetenv calls above
  // already left it that way.
  if (old_comspec) ::setenv("COMSPEC", saved_comspec.c_str(), 1);
  if (old_shell) ::setenv("SHELL", saved_shell.c_str(), 1);
}

TEST(DosErrorOfErrno, MapsTheLoadErrors) {
  EXPECT_EQ(DosErrorOfErrno(ENOENT), 2);
  EXPECT_EQ(DosErrorOfErrno(ENOTDIR), 3);
  EXPECT_EQ(DosErrorOfErrno(EACCES), 5);
  EXPECT_EQ(DosErrorOfErrno(ENOMEM), 8);
  EXPECT_EQ(DosErrorOfErrno(ENOEXEC), 11);
  // EIO stands in for the errno values that have no loading code of their own.
  EXPECT_EQ(DosErrorOfErrno(EIO), kDosGeneralFailure);
}

}  // namespace
}  // namespace os
