#include "bench/zoltnc/child_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nodelist_bench {
namespace {

class ChildRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "child-runner-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir_;
};

// The caller grows by 256 MB after the runner is made; a child that needs a
// few megabytes must not be measured at the caller's size.
TEST_F(ChildRunnerTest, PeakIsTheChildsOwnNotTheCallers) {
  ChildRunner runner;
  ASSERT_TRUE(runner.ok());
  constexpr std::size_t kGrowth = 256u << 20;
  std::vector<char> ballast(kGrowth, 1);
  for (std::size_t at = 0; at < ballast.size(); at += 4096) ballast[at] = static_cast<char>(at);

  ChildMeasure m = runner.Run("/bin/echo", dir_, "hello", dir_ + "/out");
  ASSERT_TRUE(WIFEXITED(m.status));
  EXPECT_EQ(WEXITSTATUS(m.status), 0);
  EXPECT_GT(m.peak_kb, 0);
  EXPECT_LT(m.peak_kb, 64L * 1024) << "peak " << m.peak_kb << " kB";
  EXPECT_EQ(ballast[4096], 0);  // keeps the ballast alive
}

// The child runs in the folder, its standard output in the file; one that
// cannot be started exits with 127; the runner serves one run after another.
TEST_F(ChildRunnerTest, RunsInTheFolderWithOutputInTheFile) {
  ChildRunner runner;
  ASSERT_TRUE(runner.ok());
  ChildMeasure first = runner.Run("/bin/pwd", dir_, "-P", dir_ + "/pwd.out");
  ASSERT_TRUE(WIFEXITED(first.status));
  EXPECT_EQ(WEXITSTATUS(first.status), 0);
  EXPECT_EQ(Slurp(dir_ + "/pwd.out"),
            std::filesystem::canonical(dir_).string() + "\n");

  ChildMeasure missing = runner.Run(dir_ + "/no-such-program", dir_, "x", dir_ + "/none.out");
  ASSERT_TRUE(WIFEXITED(missing.status));
  EXPECT_EQ(WEXITSTATUS(missing.status), 127);

  ChildMeasure again = runner.Run("/bin/echo", dir_, "again", dir_ + "/echo.out");
  EXPECT_EQ(Slurp(dir_ + "/echo.out"), "again\n");
  EXPECT_TRUE(WIFEXITED(again.status));
}

}  // namespace
}  // namespace nodelist_bench
