/*
 * Packs a small base on disk and compares it with what was there before. PackFixture builds the
 * base, notes the headers and texts of the messages that should survive, and closes it. The tests
 * then pack by folder and either reopen the base to read it back or compare the raw files to show
 * that a refused or failed pack changed nothing.
 */
#include "mail/pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ftn/hudson/test_support.h"
#include "mail/base_fixture.h"
#include "mail/scan_fixture.h"
#include "tools/base_check.h"

namespace mail {
namespace {

using hudson::MessageHeader;
using testing::BaseFixture;
using testing::Posting;

// Board 1: 1 "Hello", 2 marked deleted, 3 (three blocks) answering 1;
// board 2: 4 removed from the index, 5 without text.
struct PackFixture : BaseFixture {
  PackFixture() {
    Post({.text = "First.\r"});
    Post({.subject = "Gone", .text = std::string(300, 'd') + "\r"});
    Post({.subject = "Re: Hello", .text = std::string(600, 'x') + "\r"});
    Post({.board = 2, .text = "Removed.\r"});
    Post({.board = 2, .subject = "Empty", .text = ""});
    MessageHeader one = Header(1), three = Header(3), two = Header(2);
    one.NextReply = 3;
    three.PrevReply = 1;
    // A second bit beside Deleted shows that the mark is tested as a bit and not as the whole
    // attribute.
    two.MsgAttr |= hudson::kAttrDeleted | hudson::kAttrReceived;
    WriteHeader(1, one);
    WriteHeader(3, three);
    WriteHeader(2, two);
    // RemoveMessage takes a record position, so FindMessage first turns number 4 into one.
    base().RemoveMessage(static_cast<uint16_t>(base().FindMessage(4)));
    // The base must be sound before the pack, or a later CheckBase complaint could not be laid to
    // the pack.
    EXPECT_TRUE(tools::CheckBase(dir()).empty());
    // Noted only after the headers are rewritten, so that the reply links are part of the
    // comparison.
    for (uint16_t n : {1, 3, 5}) {
      before.push_back(Header(n));
      texts.push_back(Text(before.back()));
    }
    base().Close();
  }
  std::vector<MessageHeader> before;
  std::vector<std::string> texts;
};

TEST(Pack, DropsDeletedMessagesAndKeepsTheRestAsTheyWere) {
  PackFixture f;
  auto counts = PackBase(f.dir());
  ASSERT_TRUE(counts.ok()) << counts.status().message();
  EXPECT_EQ(counts->kept, 3u);
  EXPECT_EQ(counts->removed, 2u);
  // Messages 1 to 4 take 1, 2, 3 and 1 blocks of 256 bytes (301 bytes need two, 601 need three)
  // and message 5 takes none. Without 2 and 4, the 1 and 3 remain.
  EXPECT_EQ(counts->blocks_before, 1u + 2u + 3u + 1u);
  EXPECT_EQ(counts->blocks_after, 1u + 3u);

  EXPECT_EQ(tools::CheckBase(f.dir()), std::vector<std::string>{});
  f.Reopen();
  EXPECT_EQ(f.base().HeaderCount(), 3);
  EXPECT_EQ(f.base().HighestNumber(), 5);
  EXPECT_EQ(f.base().Info().TotalMsgs, 3);
  EXPECT_EQ(f.base().Info().LowMsg, 1);
  EXPECT_EQ(f.base().ActiveCount(1), 2);
  EXPECT_EQ(f.base().ActiveCount(2), 1);
  EXPECT_EQ(f.base().FindMessage(2), -1);
  EXPECT_EQ(f.base().FindMessage(4), -1);
  const std::vector<uint16_t> numbers = {1, 3, 5};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    SCOPED_TRACE(numbers[i]);
    // The records close up: numbers 1, 3 and 5 now stand at positions 0, 1 and 2.
    EXPECT_EQ(f.base().FindMessage(numbers[i]), static_cast<int32_t>(i));
    MessageHeader h = f.Header(numbers[i]);
    EXPECT_EQ(f.Text(h), f.texts[i]);
    // The start is the one field allowed to change, so it is evened out before the whole headers
    // are compared.
    h.StartBlock = f.before[i].StartBlock;
    EXPECT_EQ(h, f.before[i]);  // links, flags, names: everything but the start
  }
  // Message 3 used to start at block 3, behind one block of message 1 and two of message 2; with
  // the latter gone it starts at 1.
  EXPECT_EQ(f.Header(3).StartBlock, 1);
  f.base().SetBoard(2);
  EXPECT_EQ(f.base().FindFirstOnBoard().MsgNum, 5);
}

TEST(Pack, AFailedWriteLeavesTheOldBase) {
  PackFixture f;
  const auto old_files = hudson::testing::ReadBaseFiles(f.dir());
  int writes = 0;
  auto counts = PackBase(f.dir(), [&](const std::string& path, std::string_view bytes) {
    // The third write fails when two new files already exist, so the clean-up has something to
    // remove, and a third path that was never created.
    if (++writes == 3) return base::Status::Error(28, "cannot write " + path + ": disk full");
    hudson::testing::WriteFileText(path, bytes);
    return base::Status::Ok();
  });
  ASSERT_FALSE(counts.ok());
  EXPECT_NE(counts.status().message().find("disk full"), std::string::npos);
  EXPECT_EQ(hudson::testing::ReadBaseFiles(f.dir()), old_files);
  for (const auto& entry : std::filesystem::directory_iterator(f.dir())) {
    EXPECT_NE(entry.path().extension(), ".pack") << entry.path();
  }
}

TEST(Pack, RefusesABaseWhoseFilesDisagree) {
  struct Case {
    const char* name;
    std::string file;
    std::size_t cut;  // bytes taken off the end
  };
  // Three bytes are one index record, which leaves 4 against 5 headers. One byte breaks the last
  // header. Two text blocks leave 5 of 7, while message 3 needs blocks 3 to 5.
  const std::vector<Case> cases = {
      {"record counts", "MSGIDX.BBS", 3},
      {"partial record", "MSGHDR.BBS", 1},
      {"text past the end", "MSGTXT.BBS", 256 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages its files, so each builds a fresh base.
    PackFixture f;
    const std::string path = f.dir() + "/" + c.file;
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - c.cut);
    // Read after the cut: the pack must leave even a damaged base byte for byte as it found it.
    const auto old_files = hudson::testing::ReadBaseFiles(f.dir());
    auto counts = PackBase(f.dir());
    ASSERT_FALSE(counts.ok());
    EXPECT_TRUE(counts.status().message().starts_with("the base was not packed: "));
    EXPECT_EQ(hudson::testing::ReadBaseFiles(f.dir()), old_files);
  }
}

}  // namespace
}  // namespace mail

namespace mail {
namespace {

TEST(RunPack, PacksTheConfiguredBaseAndSaysSo) {
  PackFixture f;
  testing::RecordingLog log;
  MailJob job;
  job.log = &log;
  job.configuration.Config.MsgBaseDir = std::string_view(f.dir());
  EXPECT_EQ(RunPack(job), 0);
  EXPECT_EQ(log.lines, std::vector<std::string>{
                           "3 messages kept, 2 removed; 7 text blocks before, 4 after"});

  job.configuration.Config.MsgBaseDir = std::string_view(f.dir() + "/none");
  EXPECT_EQ(RunPack(job), 1);
  // The log still holds the line of the first run, so only the last one is looked at.
  EXPECT_TRUE(log.lines.back().starts_with("the base was not packed: cannot open "))
      << log.lines.back();
}

}  // namespace
}  // namespace mail
