#include "reader/compose/work_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/os/testing/mounts.h"
#include "reader/compose/body_file.h"
#include "reader/compose/test_support.h"

namespace compose {
namespace {

using testing::FileText;
using testing::TempDir;

bool IsSymlink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A symlink named like the work file, pointing at a file of the user's:
// every way the reader writes its work file leaves that file alone.
TEST(WorkFile, NeverWritesThroughALink) {
  struct Case {
    const char* name;
    std::function<base::Status(const std::string& path)> write;
    bool written;  // the work file is written (else refused)
  };
  const Case cases[] = {
      {"create", [](const std::string& p) { return WriteWorkFile(p, "new\r\n"); }, true},
      {"lines", [](const std::string& p) { return WriteWorkLines(p, {{"new"}}); }, true},
      {"append", [](const std::string& p) { return AppendLines(p, {{"more"}}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string target = dir.File("letter.txt");
    const std::string link = dir.File("TEMPIE");
    std::ofstream(target, std::ios::binary) << "the user's own\n";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const base::Status status = c.write(link);
    EXPECT_EQ(FileText(target), "the user's own\n");
    if (c.written) {
      ASSERT_TRUE(status.ok()) << status.message();
      EXPECT_FALSE(IsSymlink(link));
      // The fresh file takes appends as a work file does.
      ASSERT_TRUE(AppendLines(link, {{"more"}}).ok());
      EXPECT_EQ(FileText(link), "new\r\nmore\r\n");
    } else {
      EXPECT_FALSE(status.ok());
      EXPECT_NE(status.message().find("TEMPIE"), std::string::npos) << status.message();
    }
  }
}

// The editor's text is rewritten in the code page after the editor: a full
// disk then must leave the text as the editor wrote it.
TEST(WorkFile, AReplacementThatFailsLeavesTheOldText) {
  os::testing::SmallFileSystem disk(64 * 1024);
  if (!disk.ok()) GTEST_SKIP() << "no small file system can be mounted here";
  const std::string path = disk.File("TEMPIE");
  ASSERT_TRUE(WriteWorkFile(path, "The user's text.\r\n").ok());
  ASSERT_TRUE(disk.Fill());
  const base::Status status = WriteWorkFile(path, std::string(16 * 1024, 'x'));
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(), "Cannot write " + path + ": No space left on device");
  EXPECT_EQ(FileText(path), "The user's text.\r\n");
  // Nothing of the failed replacement is left beside it.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(disk.path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{".filler", "TEMPIE"}));
}

}  // namespace
}  // namespace compose
