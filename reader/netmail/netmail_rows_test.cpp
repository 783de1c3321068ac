/*
 * Checks the list row, its date and the starting state with tables of cases, each run under a
 * trace that identifies the case on failure. Headers come from a shared helper, and the expected
 * rows are spelled out byte for byte, so a shifted column or a changed reply mark makes a case
 * fail.
 */
#include "reader/netmail/netmail_rows.h"

#include <gtest/gtest.h>

#include "ftn/msg/test_support.h"
#include "reader/common/commands.h"

namespace netmail {
namespace {

using testing::MakeHeader;

// A row is the number right-aligned in five characters, the sender in 19, the date in eight, two
// reply marks and the subject, with \xB3 between them. \x10 stands for a non-zero NextReply and
// \x11 for a non-zero ReplyTo. The literals are split after \xB3 before the date, because the
// digits 94 would otherwise be taken into the hex escape.
TEST(BuildNetmailRow, FixedColumns) {
  struct Case {
    const char* name;
    uint16_t number;
    std::string subject;
    uint16_t reply_to;
    uint16_t next_reply;
    std::string row;
  } cases[] = {
      {"reply prefix gets its blank", 7, "re:hello", 0, 9,
       "    7\xB3Test User          \xB3"
       "94-03-05\xB3\x10 \xB3re: hello"},
      {"reply prefix with its blank", 12, "Re: hi", 3, 0,
       "   12\xB3Test User          \xB3"
       "94-03-05\xB3 \x11\xB3Re: hi"},
      {"other subjects after four blanks", 65535, "hello", 1, 2,
       "65535\xB3Test User          \xB3"
       "94-03-05\xB3\x10\x11\xB3    hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsgFileHeader h = MakeHeader("Test User", "Joe Point", c.subject);
    h.ReplyTo = c.reply_to;
    h.NextReply = c.next_reply;
    EXPECT_EQ(BuildNetmailRow(c.number, h), c.row);
  }
  // A long name is cut so that the date stays in column 27.
  MsgFileHeader long_name = MakeHeader(std::string(35, 'N'), "Joe", "x");
  // Offset 6 skips the five characters of the number and its separator. The 21 characters compared
  // are the 19 kept of the name, the separator and the first digit of the year.
  EXPECT_EQ(BuildNetmailRow(1, long_name).substr(6, 21), std::string(19, 'N') +
                                                             "\xB3"
                                                             "9");
}

// A text that fails must give the whole placeholder, not a partial date. "1994-03-05 09:07" fails
// because it has only two words, "123" and "1994" fail on their digit counts, and "mar" fails
// because month names are compared with their letter case.
TEST(NetmailListDate, FormsOfTheField) {
  struct Case {
    const char* date_time;
    const char* expected;
  } cases[] = {
      {"05 Mar 94  09:07:03", "94-03-05"},    {"22 Dec 26  03:32:34", "26-12-22"},
      {"5 Mar 94  09:07:03", "94-03-05"},   // one-digit day, no blank before it
      {"Sat  5 Mar 94 09:07", "94-03-05"},  // weekday first, blank-padded day
      {"Mon 14 Nov 94 23:59", "94-11-14"},    {"", "?\?-?\?-?\?"},
      {"1994-03-05 09:07", "?\?-?\?-?\?"},    {"05 Foo 94  09:07:03", "?\?-?\?-?\?"},
      {"05 mar 94  09:07:03", "?\?-?\?-?\?"}, {"123 Mar 94", "?\?-?\?-?\?"},
      {"05 Mar 1994 09:07", "?\?-?\?-?\?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date_time);
    EXPECT_EQ(NetmailListDate(c.date_time), c.expected);
  }
}

TEST(InitialNetmailState, RulesInOrder) {
  reader::AppConfig config;
  config.UserName = std::string_view("Test User");
  // The sender pattern sits in slot 3, so the search has to get past the slots before it. Both
  // patterns are matched inside longer texts and without regard to letter case, unlike the user's
  // name.
  config.IgnoreFrom[3] = std::string_view("SPAMMER");
  config.IgnoreSubject[0] = std::string_view("MAKE MONEY");
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* subject;
    uint16_t attribute;
    uint8_t expected;
  } cases[] = {
      {"to someone else", "Joe", "Someone", "hi", 0, reader::esUnread},
      {"for me", "Joe", "Test User", "hi", 0, reader::esForMe},
      {"name compared exactly", "Joe", "TEST USER", "hi", 0, reader::esUnread},
      {"for me and received", "Joe", "Test User", "hi", kMsgReceived, reader::esRead},
      {"tossed in: Sent alone", "Joe", "Test User", "hi", kMsgPrivate | kMsgSent, reader::esForMe},
      {"ours, sent and kill/sent", "Test User", "Joe", "hi", kMsgSent | kMsgLocal | kMsgKillSent,
       reader::esDeleted},
      {"ours, sent and kill/sent, to me", "Test User", "Test User", "hi",
       kMsgSent | kMsgLocal | kMsgKillSent | kMsgReceived, reader::esDeleted},
      {"ours and sent, kept", "Test User", "Joe", "hi", kMsgSent | kMsgLocal, reader::esUnread},
      {"ours and sent, kept, to me and read", "Test User", "Test User", "hi",
       kMsgSent | kMsgLocal | kMsgReceived, reader::esRead},
      {"kill/sent, not ours", "Joe", "Test User", "hi", kMsgSent | kMsgKillSent, reader::esForMe},
      {"ours, not sent yet", "Test User", "Joe", "hi", kMsgLocal, reader::esUnread},
      {"ignored sender", "Big Spammer Inc", "Test User", "hi", kMsgReceived, reader::esDeleted},
      {"ignored subject", "Joe", "Test User", "How to make money fast", 0, reader::esDeleted},
  };
  // Some cases meet several rules at once. Our own sent message addressed to ourselves goes from
  // esForMe to esRead to esDeleted, and the last one counts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InitialNetmailState(MakeHeader(c.from, c.to, c.subject, c.attribute), config),
              c.expected);
  }
}

}  // namespace
}  // namespace netmail
