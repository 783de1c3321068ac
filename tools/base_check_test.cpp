/*
 * Builds a small sound base through the tool's own commands, damages one file at a time at byte
 * level, and compares the exact problem lines from CheckBase and from the check command. The byte
 * offsets and expected numbers below all follow from the three messages MakeBase posts, so
 * changing those messages means changing the cases too.
 */
#include "tools/base_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "ftn/hudson/test_support.h"
#include "tools/base_tool.h"

namespace tools {
namespace {

using hudson::testing::Bytes;
using hudson::testing::ReadFileBytes;
using hudson::testing::TempDir;
using hudson::testing::WriteFileBytes;
using hudson::testing::WriteFileText;

// A sound base of three messages on boards 1, 1 and 2, the second removed.
void MakeBase(const TempDir& dir) {
  std::ostringstream out, err;
  // A fatal gtest assertion may only stand in a function returning void, so the folder comes in as
  // a parameter.
  ASSERT_EQ(RunBaseTool({"create", dir.path()}, out, err), 0);
  // The third body is 600 characters long and so fills several text blocks, which the case with
  // text past the end needs.
  WriteFileText(dir.File("m.txt"),
                "Board: 1\nSubject: a\n\nx\n%%\nBoard: 1\nSubject: b\n\ny\n%%\n"
                "Board: 2\nSubject: c\n\n" +
                    std::string(600, 'z') + "\n");
  ASSERT_EQ(RunBaseTool({"post", dir.path(), dir.File("m.txt")}, out, err), 0) << err.str();
  // Message 2 removed the way the reader removes it.
  Bytes header = ReadFileBytes(dir.File("MSGHDR.BBS"));
  // Headers are 187 bytes long, so this is byte 24 of the second one; bit 0 there marks the
  // message deleted.
  header[187 + 24] |= 0x01;
  WriteFileBytes(dir.File("MSGHDR.BBS"), header);
  Bytes index = ReadFileBytes(dir.File("MSGIDX.BBS"));
  // Index records are 3 bytes long, so bytes 3 and 4 hold the second record's number. Both at FFh
  // make it -1, the mark of a removed message.
  index[3] = index[4] = 0xFF;
  WriteFileBytes(dir.File("MSGIDX.BBS"), index);
  Bytes info = ReadFileBytes(dir.File("MSGINFO.BBS"));
  // Two messages were posted on board 1 and one is now removed. HighMsg stays at 3, as removing
  // does not lower it.
  info[6] = 1;  // board 1: one active message
  WriteFileBytes(dir.File("MSGINFO.BBS"), info);
}

// The callback gets the whole file and may resize it as well as change bytes.
void Change(const TempDir& dir, const char* file, const std::function<void(Bytes&)>& change) {
  Bytes bytes = ReadFileBytes(dir.File(file));
  change(bytes);
  WriteFileBytes(dir.File(file), bytes);
}

TEST(CheckBase, SoundBasePassesAndEachDamageIsNamed) {
  {
    TempDir dir;
    MakeBase(dir);
    EXPECT_EQ(CheckBase(dir.path()), std::vector<std::string>{});
    std::ostringstream out, err;
    EXPECT_EQ(RunBaseTool({"check", dir.path()}, out, err), 0);
    EXPECT_EQ(out.str(), "The base is consistent.\n");
  }
  struct Case {
    const char* damage;
    const char* file;
    std::function<void(Bytes&)> change;
    std::vector<std::string> problems;
  };
  // The problems are listed in the order CheckBase finds them, since whole vectors are compared.
  // In the first case three headers make 561 bytes, and 100 fewer leave 461.
  const Case cases[] = {
      {"header cut mid-record",
       "MSGHDR.BBS",
       [](Bytes& b) { b.resize(b.size() - 100); },
       {"MSGHDR.BBS is 461 bytes, not a whole number of 187-byte records"}},
      {"index record missing",
       "MSGIDX.BBS",
       [](Bytes& b) { b.resize(6); },
       {"record counts differ: 2 index, 3 to-index, 3 header records",
        "board 2: ActiveMsgs is 1, but 0 messages are live"}},
      {"index names another number",
       "MSGIDX.BBS",
       [](Bytes& b) { b[0] = 9; },
       {"record 0: the index names message 9 on board 1, the header 1 on board 1",
        "record 0: message 9 is above HighMsg 3"}},
      {"removed but not deleted",
       "MSGHDR.BBS",
       [](Bytes& b) { b[187 + 24] &= 0xFE; },
       {"record 1: removed from the index, but its header is not deleted"}},
      {"text past the end",
       "MSGTXT.BBS",
       [](Bytes& b) { b.resize(256 * 2); },
       {"record 2: text blocks 2..4 lie past the end of MSGTXT.BBS (2 blocks)"}},
      {"active count wrong",
       "MSGINFO.BBS",
       [](Bytes& b) { b[6] = 2; },
       {"board 1: ActiveMsgs is 2, but 1 messages are live"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // A new base for each case keeps one damage from showing up in the next.
    TempDir dir;
    MakeBase(dir);
    Change(dir, c.file, c.change);
    EXPECT_EQ(CheckBase(dir.path()), c.problems);
    std::ostringstream out, err;
    EXPECT_EQ(RunBaseTool({"check", dir.path()}, out, err), 1);
    // Handles one or two expected problems; a case with a third needs this expression extended.
    EXPECT_EQ(err.str(), "zoltbase: " + c.problems[0] + "\n" +
                             (c.problems.size() > 1 ? "zoltbase: " + c.problems[1] + "\n" : ""));
  }
}

}  // namespace
}  // namespace tools
