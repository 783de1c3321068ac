/*
 * Tests the linking at three levels: ComputeReplyLinks on plain tables, LinkBase on a base with
 * two boards, and RunLink on a configured base with its log. The first pins the rules for choosing
 * links, the second that boards stay apart and that only changed headers count, the third the exit
 * code and the words of the log.
 */
#include "mail/link.h"

#include <gtest/gtest.h>

#include <vector>

#include "mail/base_fixture.h"
#include "mail/reply_links.h"
#include "mail/scan_fixture.h"

namespace mail {
namespace {

// All dates fall in January 2027, at noon unless told otherwise, so a case reads as a plain order
// of days.
ftn::MessageDate Day(int day, int hour = 12) { return {2027, 1, day, hour, 0, 0}; }

// `expected` has one pair for each message of `board`, in the same order: the previous reply, then
// the next. They are message numbers, not positions, and 0 is no link.
struct LinkCase {
  const char* name;
  std::vector<LinkMessage> board;
  std::vector<ReplyLinks> expected;
};

TEST(ReplyLinks, Table) {
  // In "the latest original", message 3 of day 4 goes to message 2 of day 3, but message 4 of day
  // 2 can only go to message 1. In "the earliest answer", both answers point back to 1, whose next
  // reply is 3, as day 2 comes before day 3. In "existing correct links", message 3 stays with 1
  // although 2 is the later original; with no stored link it would go to 2.
  const std::vector<LinkCase> cases = {
      {"the REPLY line names the MSGID",
       {{.number = 1, .subject = "Hello", .date = Day(1), .msgid = "2:1/2 aa"},
        {.number = 2, .subject = "Other", .date = Day(2), .reply = "2:1/2 aa"}},
       {{0, 2}, {1, 0}}},
      {"Re: and the subject, letter case aside",
       {{.number = 1, .subject = "hello WORLD", .date = Day(1)},
        {.number = 2, .subject = "re: Hello world", .date = Day(2)}},
       {{0, 2}, {1, 0}}},
      {"an original dated after the answer is not its original",
       {{.number = 1, .subject = "Re: Hello", .date = Day(1)},
        {.number = 2, .subject = "Hello", .date = Day(2)}},
       {{0, 0}, {0, 0}}},
      {"the latest original before the answer",
       {{.number = 1, .subject = "Hello", .date = Day(1)},
        {.number = 2, .subject = "Hello", .date = Day(3)},
        {.number = 3, .subject = "Re: Hello", .date = Day(4)},
        {.number = 4, .subject = "Re: Hello", .date = Day(2)}},
       {{0, 4}, {0, 3}, {2, 0}, {1, 0}}},
      {"the REPLY line wins over the subject",
       {{.number = 1, .subject = "Hello", .date = Day(1), .msgid = "2:1/2 aa"},
        {.number = 2, .subject = "Hello", .date = Day(2), .msgid = "2:1/2 bb"},
        {.number = 3, .subject = "Re: Hello", .date = Day(3), .reply = "2:1/2 aa"},
        {.number = 4, .subject = "Other", .date = Day(4), .reply = "2:1/2 bb"}},
       {{0, 3}, {0, 4}, {1, 0}, {2, 0}}},
      {"an unknown REPLY falls back to the subject",
       {{.number = 1, .subject = "Hello", .date = Day(1)},
        {.number = 2, .subject = "Re: Hello", .date = Day(2), .reply = "1:1/1 ff"}},
       {{0, 2}, {1, 0}}},
      {"the earliest answer by date is the next reply",
       {{.number = 1, .subject = "Hello", .date = Day(1)},
        {.number = 2, .subject = "Re: Hello", .date = Day(3)},
        {.number = 3, .subject = "Re: Hello", .date = Day(2)}},
       {{0, 3}, {1, 0}, {1, 0}}},
      {"existing correct links stay",
       {{.number = 1, .subject = "Hello", .date = Day(1), .next_reply = 3},
        {.number = 2, .subject = "Hello", .date = Day(2)},
        {.number = 3, .subject = "Re: Hello", .date = Day(3), .prev_reply = 1},
        {.number = 4, .subject = "Re: Hello", .date = Day(4), .prev_reply = 1}},
       {{0, 3}, {0, 0}, {1, 0}, {1, 0}}},
      {"links to messages no longer there are replaced",
       {{.number = 3, .subject = "Hello", .date = Day(1), .next_reply = 9},
        {.number = 5, .subject = "Re: Hello", .date = Day(2), .prev_reply = 2},
        {.number = 6, .subject = "Other", .date = Day(3), .prev_reply = 4, .next_reply = 8}},
       {{0, 5}, {3, 0}, {0, 0}}},
      {"a message never answers itself",
       {{.number = 1,
         .subject = "Hello",
         .date = Day(1),
         .msgid = "2:1/2 aa",
         .reply = "2:1/2 aa",
         .prev_reply = 1}},
       {{0, 0}}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ReplyLinks> links = ComputeReplyLinks(c.board);
    // The loop indexes `expected` by the links' positions, so a different size has to stop the
    // test here.
    ASSERT_EQ(links.size(), c.expected.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(links[i], c.expected[i]) << "message " << c.board[i].number << ": "
                                         << links[i].prev_reply << "/" << links[i].next_reply;
    }
  }
}

TEST(Link, SetsTheLinksOfEachBoardInTheBase) {
  testing::BaseFixture f;
  // Both boards hold a "Hello", so a search across boards could link to the wrong one. The pair 1
  // and 3 is found by MSGID and REPLY, as the subjects differ; the pair 2 and 4 by "Re:" and the
  // subject, letter case aside.
  f.Post({.subject = "Hello", .text = "\x01MSGID: 2:280/1.7 0001\rHi.\r", .date = "01-01-27"});
  f.Post({.board = 2, .subject = "Hello", .date = "01-02-27"});
  f.Post({.subject = "About it", .text = "\x01REPLY: 2:280/1.7 0001\rYes.\r", .date = "01-03-27"});
  f.Post({.board = 2, .subject = "Re: hello", .date = "01-04-27"});
  f.Post({.subject = "Unrelated", .date = "01-05-27"});
  // Taken before the linking, so that the whole header can be compared afterwards and not just its
  // links.
  const hudson::MessageHeader unrelated = f.Header(5);

  const LinkCounts counts = LinkBase(f.base());
  EXPECT_EQ(counts.messages, 5u);
  // Two pairs give four headers: each original gains a next reply and each answer a previous one.
  // Message 5 has no link before or after and is not counted.
  EXPECT_EQ(counts.changed, 4u);
  // The base is opened again so that the checks see what was stored and not what LinkBase left in
  // memory.
  f.Reopen();
  const std::vector<std::pair<uint16_t, ReplyLinks>> expected = {
      {1, {0, 3}}, {2, {0, 4}}, {3, {1, 0}}, {4, {2, 0}}, {5, {0, 0}}};
  for (const auto& [number, links] : expected) {
    const hudson::MessageHeader h = f.Header(number);
    EXPECT_EQ((ReplyLinks{h.PrevReply, h.NextReply}), links) << number;
  }
  EXPECT_EQ(f.Header(5), unrelated);
  // The links now stored must come out the same again; a rule that wavered between two answers
  // would show up here as a change.
  EXPECT_EQ(LinkBase(f.base()).changed, 0u);  // a second run finds nothing to do
  EXPECT_TRUE(f.reporter().texts.empty());
}

}  // namespace
}  // namespace mail

namespace mail {
namespace {

TEST(RunLink, LinksTheConfiguredBaseAndSaysSo) {
  testing::BaseFixture f;
  f.Post({.subject = "Hello"});
  f.Post({.subject = "Re: Hello"});
  // RunLink opens the base itself through its folder, so the fixture lets go of it first and takes
  // it back with Reopen for the last check.
  f.base().Close();
  testing::RecordingLog log;
  MailJob job;
  job.log = &log;
  job.configuration.Config.MsgBaseDir = std::string_view(f.dir());
  EXPECT_EQ(RunLink(job), 0);
  // The whole log is compared: one line and no problem beside it. Message 1 gains its next reply
  // and message 2 its previous one, hence two headers.
  EXPECT_EQ(log.lines, std::vector<std::string>{"2 messages, 2 headers with new links"});
  f.Reopen();
  EXPECT_EQ(f.Header(2).PrevReply, 1);
}

}  // namespace
}  // namespace mail
