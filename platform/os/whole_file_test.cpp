/*
 * Exercises the whole-file calls on real files, each test in a fresh folder of its own. Results
 * are checked through standard streams and lstat rather than through the code under test, so an
 * error in reading cannot hide one in writing.
 */
#include "platform/os/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace os {
namespace {

// Owns a uniquely named folder and removes it with everything in it when the test ends, also after
// a failed ASSERT.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/zolt-whole-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::string path_;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(WholeFile, ReadsEveryByteOrSaysWhy) {
  TempFolder folder;
  // 200000 bytes exceed the reader's 65536-byte buffer, so at least four reads must be joined; the
  // leading zero byte shows that the content is not handled as a C string.
  std::string bytes(200000, 'x');
  bytes[0] = '\0';
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(folder.File("f"), std::ios::binary) << bytes;
  base::Result<std::string> read = ReadWholeFile(folder.File("f"));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, bytes);
  read = ReadWholeFile(folder.File("missing"));
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.status().code(), ENOENT);
  EXPECT_EQ(read.status().message(),
            "cannot open " + folder.File("missing") + ": No such file or directory");
}

TEST(WholeFile, DurableWriteReplacesTheFileWhole) {
  TempFolder folder;
  std::ofstream(folder.File("ring"), std::ios::binary) << "old";
  ASSERT_TRUE(WriteFileDurably(folder.File("ring"), "new bytes").ok());
  EXPECT_EQ(Read(folder.File("ring")), "new bytes");
  // The listing includes dot names, so a temporary file left behind would show up here.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"ring"});
}

TEST(WholeFile, DurableWriteReplacesALinkAndLeavesItsTarget) {
  TempFolder folder;
  std::ofstream(folder.File("target"), std::ios::binary) << "the user's";
  ASSERT_EQ(::symlink(folder.File("target").c_str(), folder.File("ring").c_str()), 0);
  ASSERT_TRUE(WriteFileDurably(folder.File("ring"), "new").ok());
  EXPECT_EQ(Read(folder.File("target")), "the user's");
  struct stat st;
  // lstat examines the name itself; stat would follow a link and report a regular file even if the
  // link were still there.
  ASSERT_EQ(::lstat(folder.File("ring").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(Read(folder.File("ring")), "new");
}

TEST(WholeFile, DurableWriteSaysWhyItCannotWrite) {
  TempFolder folder;
  // The folder does not exist, so creating the temporary file fails first, and the message names
  // the folder instead of the target.
  const base::Status status = WriteFileDurably(folder.File("missing/ring"), "bytes");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(),
            "cannot create a file in " + folder.File("missing") + ": No such file or directory");
}

}  // namespace
}  // namespace os
