// The zoltnc program itself: arguments, environment, exit codes, standard
// error.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "nodelist-compiler/test_support.h"

namespace nodelist {
namespace {

// exit_code stays below zero when the program did not end by itself, so no expected code can match
// by accident.
struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs zoltnc in `dir` through the shell, with `environment` before it.
ProgramRun RunZoltnc(const TempDir& dir, const std::string& environment, const std::string& args) {
  const std::string program = std::string(ZOLT_BINARY_DIR) + "/nodelist-compiler/zoltnc";
  // Changing into the folder first lets the tests pass bare file names, which then appear
  // unchanged in the messages. The arguments are not quoted, so the shell splits them into words.
  std::string command = "cd '" + dir.path() + "' && " + environment + " '" + program + "' " + args +
                        " >stdout.txt 2>stderr.txt";
  ProgramRun run;
  int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code; a shell ended by a signal has no code
  // and gives -1.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = dir.Read("stdout.txt");
  run.err = dir.Read("stderr.txt");
  return run;
}

std::string SomeList(int entries) {
  // Two entries come before the numbered ones, so SomeList(100) makes 102 records. Names repeat
  // every 37 nodes: 1, 38 and 75 are all Sysop_1.
  std::string list = "Zone,2,Z,T,Zone_Sysop,-,300,\r\nHost,280,H,T,Host_Sysop,-,300,\r\n";
  for (int node = 1; node <= entries; ++node) {
    list.append(",").append(std::to_string(node)).append(",S,T,Sysop_");
    list.append(std::to_string(node % 37)).append(",-,300,\r\n");
  }
  return list + "\x1a";
}

TEST(Program, CompilesAndExitsWithZero) {
  TempDir dir;
  dir.Put("NODELIST.001", SomeList(100));
  ProgramRun run = RunZoltnc(dir, "", "NODELIST.001");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            "Converting NODELIST.001... Done\n"
            "Pass 1 of 2: Reading... Sorting... Writing... Done!\n"
            "Pass 2 of 2: Reading... Sorting... Writing... Done!\n");
  EXPECT_EQ(run.err, "");
  // File names and the record size of 44 are written out here, so a change to either constant in
  // the code fails this test.
  EXPECT_EQ(std::filesystem::file_size(dir.File("ZOLTNAME.NL")), 102u * 44);
  EXPECT_EQ(std::filesystem::file_size(dir.File("ZOLTADDR.NL")), 102u * 44);
  EXPECT_FALSE(dir.Has("ZOLT.$$$"));
}

TEST(Program, UsageWithoutArguments) {
  TempDir dir;
  ProgramRun run = RunZoltnc(dir, "", "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "Usage: ZOLTNC <nodelistfile>\n");
}

TEST(Program, HelpAndVersionComeBeforeAnyNodelist) {
  TempDir dir;
  dir.Put("NODELIST.001", SomeList(10));
  // The option wins even behind a nodelist that exists, and neither order may start a conversion.
  // Its text differs from the one shown without arguments.
  for (const char* args : {"--help", "NODELIST.001 --help"}) {
    SCOPED_TRACE(args);
    ProgramRun run = RunZoltnc(dir, "", args);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: zoltnc NODELIST...\n")) << run.out;
    EXPECT_FALSE(dir.Has("ZOLT.$$$"));
    EXPECT_FALSE(dir.Has("ZOLTNAME.NL"));
  }
  ProgramRun version = RunZoltnc(dir, "", "--version NODELIST.001");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "zoltnc 1.10\n");
  EXPECT_FALSE(dir.Has("ZOLTNAME.NL"));
}

TEST(Program, MissingNodelistIsARunTimeError) {
  TempDir dir;
  ProgramRun run = RunZoltnc(dir, "", "NODELIST.999");
  EXPECT_EQ(run.exit_code, 2);
  // The line begun for the file is closed with a newline, while the error itself goes to standard
  // error and its number becomes the exit code.
  EXPECT_EQ(run.out, "Converting NODELIST.999... \n");
  EXPECT_EQ(run.err, "ZOLTNC: run-time error 2: NODELIST.999: No such file or directory\n");
}

TEST(Program, SortMemoryFromTheEnvironment) {
  TempDir dir;
  // 102 entries are more than the 18 records that fit in 3696 bytes, so the first run has to go to
  // its work file.
  dir.Put("NODELIST.001", SomeList(100));
  // With a budget of three small pages the sort needs its work file, which a
  // directory of that name keeps it from creating.
  std::filesystem::create_directory(dir.File("SOWRK.$$$"));
  ProgramRun paged = RunZoltnc(dir, "ZOLTNC_SORT_MEMORY=3696", "NODELIST.001");
  EXPECT_EQ(paged.exit_code, 12);
  EXPECT_NE(paged.out.find("Some error has occured during sorting!"), std::string::npos);
  EXPECT_EQ(paged.err, "ZOLTNC: sort error 12: SOWRK.$$$: Is a directory\n");

  // The default budget sorts the list in memory.
  ProgramRun in_memory = RunZoltnc(dir, "", "NODELIST.001");
  EXPECT_EQ(in_memory.exit_code, 0);

  ProgramRun bad = RunZoltnc(dir, "ZOLTNC_SORT_MEMORY=lots", "NODELIST.001");
  EXPECT_EQ(bad.exit_code, 0);
  // rfind with position 0 tests only the start of the text, which leaves the default size named
  // after it open. An unreadable value is a warning, not a failure.
  EXPECT_EQ(bad.err.rfind("ZOLTNC: ZOLTNC_SORT_MEMORY=lots is not a byte count; using ", 0), 0u);
}

}  // namespace
}  // namespace nodelist
