/*
 * Creates a base in a temporary folder, checks the content and sizes of its files, and expects a
 * refusal where one is already present.
 */
#include "ftn/hudson/base_creation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ftn/hudson/test_support.h"

namespace hudson {
namespace {

using testing::Bytes;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileText;

TEST(CreateBase, MakesFiveFilesAndRefusesAnExistingBase) {
  TempDir dir;
  // Neither "point" nor "base" exists yet, so the parent has to be made as well.
  std::string base_dir = dir.File("point/base");
  ASSERT_TRUE(CreateBase(base_dir).ok());
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGINFO.BBS"), Bytes(406, 0));
  for (const char* name : {"MSGIDX.BBS", "MSGTOIDX.BBS", "MSGHDR.BBS", "MSGTXT.BBS"}) {
    EXPECT_TRUE(std::filesystem::exists(base_dir + "/" + name)) << name;
    EXPECT_EQ(std::filesystem::file_size(base_dir + "/" + name), 0u) << name;
  }
  base::Status again = CreateBase(base_dir);
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(ReadFileBytes(base_dir + "/MSGINFO.BBS"), Bytes(406, 0));

  // One file of the five is enough for a refusal.
  TempDir other;
  WriteFileText(other.File("msghdr.bbs"), "x");  // any letter case counts
  EXPECT_FALSE(CreateBase(other.path()).ok());
}

}  // namespace
}  // namespace hudson
