/*
 * Checks the lookup functions against real temporary directories. Each test creates its own with
 * mkdtemp, fills it with files, folders, links or a pipe, compares the results and removes it at
 * the end. Directory order is not fixed, so lists of several names are sorted before they are
 * compared.
 */
#include "platform/os/file_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace os {
namespace {

TEST(FileLookup, ExactNameFirstThenAnyCase) {
  // mkdtemp overwrites the X's in place, so the template must be a writable array.
  char tmpl[] = "/tmp/zolt-lookup-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  std::ofstream(dir + "/msginfo.bbs") << "x";
  std::ofstream(dir + "/1.MSG") << "x";
  std::ofstream(dir + "/2.msg") << "x";
  std::ofstream(dir + "/notes.txt") << "x";

  // Holds only on a file system that tells letter cases apart; elsewhere the exact path would
  // exist and come back as given.
  EXPECT_EQ(FindFile(dir, "MSGINFO.BBS"), dir + "/msginfo.bbs");
  EXPECT_EQ(FindFile(dir, "msginfo.bbs"), dir + "/msginfo.bbs");
  EXPECT_EQ(FindFile(dir, "MSGHDR.BBS"), dir + "/MSGHDR.BBS");
  EXPECT_EQ(JoinPath(dir + "\\", "a"), dir + "/a");
  EXPECT_EQ(ListFiles(dir, "*.msg").size(), 2u);
  EXPECT_TRUE(MatchesPattern("12.MsG", "*.msg"));
  // The pattern must reach the end of the name; the x left over is a mismatch.
  EXPECT_FALSE(MatchesPattern("12.msgx", "*.msg"));
  EXPECT_TRUE(MatchesPattern("a1.msg", "a?.MSG"));
  std::system(("rm -rf " + dir).c_str());
}

TEST(FileLookup, ListDirectoryNamesEveryEntryAndItsKind) {
  char tmpl[] = "/tmp/zolt-lookup-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  std::ofstream(dir + "/file") << "x";
  std::filesystem::create_directory(dir + "/sub");
  std::filesystem::create_directory_symlink(dir + "/sub", dir + "/link");
  // The stale entry shows that the list is replaced, not appended to.
  std::vector<DirectoryEntry> entries = {{"stale", false}};
  ASSERT_TRUE(ListDirectory(dir, entries));
  std::vector<std::pair<std::string, bool>> seen;
  for (const DirectoryEntry& e : entries) seen.emplace_back(e.name, e.is_directory);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                      {"file", false}, {"link", true}, {"sub", true}}));
  EXPECT_FALSE(ListDirectory(dir + "/missing", entries));
  EXPECT_TRUE(entries.empty());
  std::filesystem::remove_all(dir);
}

TEST(FileLookup, ListNamesTakesEntriesOfEveryKindListFilesOnlyFiles) {
  char tmpl[] = "/tmp/zolt-lookup-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  std::ofstream(dir + "/2.msg") << "x";
  std::filesystem::create_directory(dir + "/3.msg");
  // The target does not exist, so stat fails: ListNames still reports the name, ListFiles does
  // not.
  std::filesystem::create_symlink(dir + "/nowhere", dir + "/4.MSG");
  ASSERT_EQ(::mkfifo((dir + "/5.msg").c_str(), 0644), 0);
  std::ofstream(dir + "/6.txt") << "x";
  std::vector<std::string> names = ListNames(dir, "*.msg");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"2.msg", "3.msg", "4.MSG", "5.msg"}));
  EXPECT_EQ(ListFiles(dir, "*.msg"), (std::vector<std::string>{"2.msg"}));
  EXPECT_TRUE(ListNames(dir + "/missing", "*").empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace os
