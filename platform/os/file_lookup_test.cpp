#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/os/file_lookup.h"

namespace os {
namespace {

TEST(FileLookup, ExactNameFirstThenAnyCase) {
  char tmpl[] = "/tmp/zolt-lookup-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  std::ofstream(dir + "/msginfo.bbs") << "x";
  std::ofstream(dir + "/1.MSG") << "x";
  std::ofstream(dir + "/2.msg") << "x";
  std::ofstream(dir + "/notes.txt") << "x";

  EXPECT_EQ(FindFile(dir, "MSGINFO.BBS"), dir + "/msginfo.bbs");
  EXPECT_EQ(FindFile(dir, "msginfo.bbs"), dir + "/msginfo.bbs");
  EXPECT_EQ(FindFile(dir, "MSGHDR.BBS"), dir + "/MSGHDR.BBS");
  EXPECT_EQ(JoinPath(dir + "\\", "a"), dir + "/a");
  EXPECT_EQ(ListFiles(dir, "*.msg").size(), 2u);
  EXPECT_TRUE(MatchesPattern("12.MsG", "*.msg"));
  EXPECT_FALSE(MatchesPattern("12.msgx", "*.msg"));
  EXPECT_TRUE(MatchesPattern("a1.msg", "a?.MSG"));
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace os
