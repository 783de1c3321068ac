/*
 * Checks the version parser on fixed texts, and the memory, disk and directory queries on the live
 * machine. Live values differ between machines, so those tests assert only signs, ordering and
 * failure results.
 */
#include "platform/os/system_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/directory.h"
#include "platform/os/disk_space.h"

namespace os {
namespace {

TEST(SystemInfo, KernelReleaseInTheDosNumberForm) {
  struct Case {
    const char* release;
    std::optional<SystemVersion> version;
    const char* shown;
  } cases[] = {
      {"6.1.0-18-amd64", SystemVersion{6, 1}, "6.01"},
      {"6.22", SystemVersion{6, 22}, "6.22"},
      {"5", SystemVersion{5, 0}, "5.00"},
      {"4.19.0", SystemVersion{4, 19}, "4.19"},
      {"3.150-odd", SystemVersion{3, 99}, "3.99"},
      {"linux", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release);
    std::optional<SystemVersion> v = ParseKernelRelease(c.release);
    EXPECT_EQ(v, c.version);
    if (v) {
      EXPECT_EQ(FormatVersion(*v), c.shown);
    }
  }
  EXPECT_GT(KernelVersion().major, 0);
}

TEST(SystemInfo, FreeMemoryFigures) {
  FreeMemory m = QueryFreeMemory();
  EXPECT_GT(m.largest_block, 0);
  EXPECT_GE(m.total_free, m.largest_block);
}

TEST(DiskSpace, CurrentFileSystemAndFailure) {
  DiskSpace here = DiskSpaceOf();
  EXPECT_GT(here.total_bytes, 0);
  EXPECT_GE(here.free_bytes, 0);
  EXPECT_LE(here.free_bytes, here.total_bytes);
  DiskSpace none = DiskSpaceOf("/no/such/directory/anywhere");
  EXPECT_EQ(none.free_bytes, -1);
  EXPECT_EQ(none.total_bytes, -1);
}

TEST(Directory, GetAndChange) {
  // The current directory belongs to the whole process, so it is kept here and restored before the
  // test ends.
  base::Result<std::string> start = CurrentDirectory();
  ASSERT_TRUE(start.ok());
  char tmpl[] = "/tmp/zolt-dir-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  ASSERT_TRUE(ChangeDirectory(dir).ok());
  // The system reports the directory with symbolic links resolved, hence the canonical path.
  EXPECT_EQ(*CurrentDirectory(), std::filesystem::canonical(dir).string());
  base::Status missing = ChangeDirectory(dir + "/missing");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.code(), ENOENT);
  EXPECT_NE(missing.message().find(dir + "/missing"), std::string::npos);
  // A failed change must leave the process where the last successful one put it.
  EXPECT_EQ(*CurrentDirectory(), std::filesystem::canonical(dir).string());
  // Leaves the scratch directory before it is deleted, so later tests do not run in a directory
  // that no longer exists.
  ASSERT_TRUE(ChangeDirectory(*start).ok());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace os
