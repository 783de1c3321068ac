/*
 * Tests RunProgram with hooks that log their calls and a reporter that keeps the box texts, so
 * order and wording are compared without starting a process.
 */
#include "reader/app/program_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reader {
namespace {

class RecordingReporter : public Reporter {
 public:
  uint16_t Show(BoxKind kind, std::string_view text, BoxButtons buttons) override {
    EXPECT_EQ(kind, BoxKind::kError);
    EXPECT_EQ(buttons, BoxButtons::kOk);
    texts.emplace_back(text);
    return 10;
  }
  std::vector<std::string> texts;
};

struct Fixture {
  std::vector<std::string> calls;
  os::SpawnResult result;
  bool enterable = true;
  // The initializers follow the field order of ProgramRunnerHooks. The lambdas capture this, so
  // the fixture must outlive the hooks, and they read enterable and result only when called.
  ProgramRunnerHooks Hooks() {
    return {[this] { calls.push_back("close"); },
            [this] { calls.push_back("open"); },
            [this] { calls.push_back("suspend"); },
            [this] { calls.push_back("resume"); },
            [this](const std::string&) { return enterable; },
            [this](const std::string& dir, const std::string& program, const std::string& args) {
              calls.push_back("spawn " + dir + "|" + program + "|" + args);
              return result;
            }};
  }
};

TEST(RunProgram, ReleasesAndRetakesBaseAndScreenAroundTheChild) {
  Fixture f;
  RecordingReporter reporter;
  (void)RunProgram(f.Hooks(), reporter, "/tools", "toss", "-a  b");
  // The two blanks in the tail must arrive as given.
  const std::vector<std::string> expected = {"close", "suspend", "spawn /tools|toss|-a  b",
                                             "resume", "open"};
  EXPECT_EQ(f.calls, expected);
  EXPECT_TRUE(reporter.texts.empty());
}

TEST(RunProgram, ReportsFailuresCentred) {
  Fixture f;
  f.result = {os::kDosFileNotFound, 0};
  RecordingReporter reporter;
  (void)RunProgram(f.Hooks(), reporter, "", "nothing-here", "");
  ASSERT_EQ(reporter.texts.size(), 1u);
  // The literal is split because a hex escape takes in the hex digits after it, and F is one.
  EXPECT_EQ(reporter.texts[0], "\x03" "File not found");
  // The base is reopened even when the program did not start.
  EXPECT_EQ(f.calls.back(), "open");
}

TEST(RunProgram, DirectoryThatCannotBeEnteredRunsNothing) {
  Fixture f;
  f.enterable = false;
  RecordingReporter reporter;
  (void)RunProgram(f.Hooks(), reporter, "/no/such/dir", "toss", "");
  // can_enter is not logged, so an empty list means nothing was released, spawned or retaken.
  EXPECT_TRUE(f.calls.empty());
  ASSERT_EQ(reporter.texts.size(), 1u);
  EXPECT_EQ(reporter.texts[0], "\x03" "Cannot enter directory /no/such/dir");
}

}  // namespace
}  // namespace reader
