/*
 * Pins the row layout, the state priority, the ignore matching and the paint table of the message
 * list. Most tests run a table of named cases through one function, with SCOPED_TRACE naming the
 * case that failed. Headers are built by MakeHeader from just the fields a case cares about, and
 * the rest keep the HeaderSpec defaults. Offsets in substr count from 0, so each is one less than
 * the column it stands for.
 */
#include "reader/echo/message_rows.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "reader/common/commands.h"
#include "reader/echo/test_support.h"

namespace echo {
namespace {

using testing::HeaderSpec;
using testing::MakeHeader;

// Compares one entire row, bars included, so a change to any field's width shows here first. The
// three-digit number gets two leading spaces and the nine-letter author ten trailing ones.
TEST(BuildMessageRow, LaysOutTheColumns) {
  const std::string row = BuildMessageRow(
      MakeHeader({.number = 123, .from = "Joe Point", .subject = "Hello", .date = "12-05-93"}));
  EXPECT_EQ(row,
            "  123\xB3"
            "Joe Point          \xB3"
            "93-12-05\xB3  \xB3    Hello");
}

TEST(BuildMessageRow, SubjectFormsAndReplyMarks) {
  struct Case {
    const char* name;
    HeaderSpec header;
    std::string tail;  // from column 36
  };
  // Each tail holds the two mark cells, the bar, then four characters of prefix or spaces. "Rex"
  // shows that the colon is needed for a prefix, and the empty subject shows that the four spaces
  // are still written.
  const Case cases[] = {
      {"plain subject gets four spaces", {.subject = "Hello"}, "  \xB3    Hello"},
      {"reply prefix with a space stays", {.subject = "RE: Hello"}, "  \xB3RE: Hello"},
      {"reply prefix without a space gets one", {.subject = "Re:Hello"}, "  \xB3Re: Hello"},
      {"lower-case prefix", {.subject = "re:hello"}, "  \xB3re: hello"},
      {"prefix alone", {.subject = "RE:"}, "  \xB3RE: "},
      {"a word starting like the prefix", {.subject = "Rex"}, "  \xB3    Rex"},
      {"empty subject", {.subject = ""}, "  \xB3    "},
      {"next reply mark", {.subject = "A", .next = 9}, "\x10 \xB3    A"},
      {"previous reply mark", {.subject = "A", .prev = 9}, " \x11\xB3    A"},
      {"both marks", {.subject = "A", .prev = 8, .next = 9}, "\x10\x11\xB3    A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string row = BuildMessageRow(MakeHeader(c.header));
    // Number, author and date with their bars take 5+1+19+1+8+1 = 35 characters, so offset 35 is
    // the next-reply mark.
    EXPECT_EQ(row.substr(35), c.tail);
  }
}

// Odd input must not move what follows it, because sorting compares rows from fixed columns.
TEST(BuildMessageRow, FixedColumnsHoldForLongNamesAndOddDates) {
  struct Case {
    const char* name;
    HeaderSpec header;
    std::string date;
  };
  // For "1-2-3" the year part starts past the end and is empty, the month part is "1-" and the day
  // part "-3". With the two dashes that makes "-1---3", padded to eight.
  const Case cases[] = {
      {"author cut at 19", {.from = "Bartholomew Longname-Smythe", .date = "01-10-05"}, "05-01-10"},
      {"short date keeps the width", {.date = "1-2-3"}, "-1---3  "},
      {"empty date", {.date = ""}, "--      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string row = BuildMessageRow(MakeHeader(c.header));
    EXPECT_EQ(row.substr(6, 19), base::Fit(c.header.from, 19));
    EXPECT_EQ(row.substr(26, 8), c.date);
    // The bar in column 38 and the four spaces after it prove that neither the cut author nor the
    // short date shifted the row.
    EXPECT_EQ(row.substr(37, 5), "\xB3    ");
    EXPECT_EQ(row.substr(42), "Hello");
  }
}

// 65535 is the largest 16-bit number and fills the field exactly, so no message number can push
// the bar out of column 6.
TEST(BuildMessageRow, NumbersRightAlignedInFive) {
  EXPECT_EQ(BuildMessageRow(MakeHeader({.number = 7})).substr(0, 6), "    7\xB3");
  EXPECT_EQ(BuildMessageRow(MakeHeader({.number = 65535})).substr(0, 6), "65535\xB3");
}

// The reply is stored as "re: hello" and the original as four spaces and "Hello"; from column 43
// both are HELLO once upper-cased. The sorter relies on this to bring a thread together.
TEST(BuildMessageRow, ReplyAndOriginalShareTheSubjectKey) {
  const std::string reply = BuildMessageRow(MakeHeader({.subject = "re:hello"}));
  const std::string original = BuildMessageRow(MakeHeader({.subject = "Hello"}));
  EXPECT_EQ(base::UpperAscii(reply.substr(42)), base::UpperAscii(original.substr(42)));
}

TEST(DecideEntryState, DeletedThenReadThenForMeThenUnread) {
  struct Case {
    const char* name;
    uint8_t attr;
    std::string_view to;
    uint8_t expected;
  };
  // Two cases pit a flag against a matching name, and one sets both flags at once, to fix the
  // order of the tests. The name must match as a whole and in case, so "Ann Pointer" stays unread.
  const Case cases[] = {
      {"deleted wins over addressed", hudson::kAttrDeleted, "Ann Point", reader::esDeleted},
      {"received and deleted", 0x11, "All", reader::esDeleted},
      {"read wins over addressed", hudson::kAttrReceived, "Ann Point", reader::esRead},
      {"addressed exactly", 0, "Ann Point", reader::esForMe},
      {"case differs", 0, "ANN POINT", reader::esUnread},
      {"longer name", 0, "Ann Pointer", reader::esUnread},
      {"to all", hudson::kAttrLocal, "All", reader::esUnread},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecideEntryState(MakeHeader({.to = c.to, .attr = c.attr}), "Ann Point"), c.expected);
  }
}

TEST(IsIgnored, UpperCasedContainsOfSubjectOrAuthor) {
  reader::AppConfig config;
  // The texts sit in later slots with empty ones before them, so a scan that stopped at the first
  // empty slot would fail here.
  config.IgnoreFrom[3].Assign("SPAMMER");
  config.IgnoreSubject[9].Assign("FOR SALE");
  struct Case {
    const char* name;
    std::string_view from, subject;
    bool expected;
  };
  const Case cases[] = {
      {"author contains", "Big Spammer Inc", "Hello", true},
      {"subject contains", "Joe", "Re: for sale: a modem", true},
      {"neither", "Joe", "Hello", false},
      {"author text in the subject does not count", "Joe", "spammer", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsIgnored(MakeHeader({.from = c.from, .subject = c.subject}), config), c.expected);
  }
  EXPECT_FALSE(IsIgnored(MakeHeader({}), reader::AppConfig{}));  // empty texts never match
}

// The expected colours are written as plain numbers, so renumbering the palette constants, or
// breaking the rule that a cursor colour follows its normal one, fails the test.
TEST(MessageRowLook, ColourByStateCursorAndSearch) {
  struct Case {
    const char* name;
    uint8_t state;
    bool cursor, searching, hit;
    RowLook expected;
  };
  // The unread hit also has the cursor set and still gets 73: a hit's colour overrides the
  // cursor's.
  const Case cases[] = {
      {"unread", reader::esUnread, false, false, false, {68, true}},
      {"unread cursor", reader::esUnread, true, false, false, {69, true}},
      {"read", reader::esRead, false, false, false, {66, true}},
      {"read cursor", reader::esRead, true, false, false, {67, true}},
      {"deleted", reader::esDeleted, false, false, false, {64, true}},
      {"deleted cursor", reader::esDeleted, true, false, false, {65, true}},
      {"for me", reader::esForMe, false, false, false, {70, true}},
      {"for me cursor", reader::esForMe, true, false, false, {71, true}},
      {"search hit read", reader::esRead, false, true, true, {72, true}},
      {"search hit unread", reader::esUnread, true, true, true, {73, true}},
      {"search hit deleted", reader::esDeleted, false, true, true, {74, true}},
      {"search hit for me", reader::esForMe, false, true, true, {73, true}},
      {"searching: no cursor row, unpadded", reader::esRead, true, true, false, {66, false}},
      {"searching: unread", reader::esUnread, false, true, false, {68, false}},
      {"searching: deleted", reader::esDeleted, false, true, false, {64, false}},
      {"searching: for me keeps its colour", reader::esForMe, false, true, false, {70, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessageRowLook(c.state, c.cursor, c.searching, c.hit), c.expected);
  }
}

TEST(MessageListTitle, CountAndText) { EXPECT_EQ(MessageListTitle(12), "12 messages available"); }

}  // namespace
}  // namespace echo
