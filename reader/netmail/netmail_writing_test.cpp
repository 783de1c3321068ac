/*
 * Checks the steps that lead from a filled-in netmail dialog to a stored message and its list row:
 * control lines, INTL address text, attribute bits, receipt text, recipients and the sorting in of
 * the new row. The first five are functions whose results are compared with expected values
 * directly. The last works on a whole reader state, because the row texts, the entries and the
 * cursor have to stay in step when the list is sorted.
 */
#include <gtest/gtest.h>

#include <utility>

#include "ftn/hudson/test_support.h"
#include "reader/netmail/netmail_control_file.h"
#include "reader/netmail/netmail_options.h"
#include "reader/netmail/netmail_rows.h"
#include "reader/netmail/receipt_text.h"
#include "reader/netmail/recipients.h"
#include "reader/netmail/written_netmail_row.h"

namespace netmail {
namespace {

using Lines = std::vector<std::string>;

// The order is INTL, TOPT, FMPT, MSGID, REPLY, PID, FLAGS, and a line that does not apply is left
// out without moving the others. INTL appears when the two zones differ, TOPT when the addressee
// has a point number other than 0, and FMPT when the sender has one. Points stay out of INTL: from
// 2:280/1 to 1:130/6.2 it reads "1:130/6 2:280/1", and the point goes into "TOPT 2".
TEST(NetmailWriting, ControlLinesInTheirOrder) {
  const config::Address point{2, 280, 1, 7};
  const config::Address node{2, 280, 1, 0};
  struct Case {
    const char* what;
    NetmailControlLines in;
    Lines lines;
  };
  // A reply id that is empty differs from one that is not given: std::string() still produces a
  // REPLY line with nothing after its blank, while {} produces none. FMPT and FLAGS stand in a
  // literal of their own because F would be taken into the \x01 escape.
  const Case cases[] = {
      {"our zone, from a node",
       {"2:280/1", node, "2:281/5", {2, 281, 5, 0}, "2d45b280", {}, {}},
       {"\x01MSGID: 2:280/1 2d45b280", "\x01PID: ZOLT 1.10\xE1"}},
      {"another zone: INTL first, the address as typed",
       {"2:280/1", node, "1:2/3", {1, 2, 3, 0}, "2d45b280", {}, {}},
       {"\x01INTL 1:2/3 2:280/1", "\x01MSGID: 2:280/1 2d45b280", "\x01PID: ZOLT 1.10\xE1"}},
      {"points on both sides",
       {"2:280/1.7", point, "2:281/5.3", {2, 281, 5, 3}, "0000002a", {}, {}},
       {"\x01TOPT 3",
        "\x01"
        "FMPT 7",
        "\x01MSGID: 2:280/1.7 0000002a", "\x01PID: ZOLT 1.10\xE1"}},
      {"a reply to a message without MSGID",
       {"2:280/1.7", point, "2:280/1", node, "0000002a", std::string(), {}},
       {"\x01"
        "FMPT 7",
        "\x01MSGID: 2:280/1.7 0000002a", "\x01REPLY: ", "\x01PID: ZOLT 1.10\xE1"}},
      {"a reply and a file to truncate",
       {"2:280/1", node, "3:4/5.6", {3, 4, 5, 6}, "0000002a", "1:2/3 abcd", "TFS"},
       {"\x01INTL 3:4/5 2:280/1", "\x01TOPT 6", "\x01MSGID: 2:280/1 0000002a",
        "\x01REPLY: 1:2/3 abcd", "\x01PID: ZOLT 1.10\xE1",
        "\x01"
        "FLAGS TFS"}},
      {"another zone from a point to a point: INTL names the nodes only",
       {"2:280/1.7", point, "1:130/6.0", {1, 130, 6, 0}, "0000002a", {}, {}},
       {"\x01INTL 1:130/6 2:280/1",
        "\x01"
        "FMPT 7",
        "\x01MSGID: 2:280/1.7 0000002a", "\x01PID: ZOLT 1.10\xE1"}},
      {"another zone to a point",
       {"2:280/1", node, "1:130/6.2", {1, 130, 6, 2}, "0000002a", {}, {}},
       {"\x01INTL 1:130/6 2:280/1", "\x01TOPT 2", "\x01MSGID: 2:280/1 0000002a",
        "\x01PID: ZOLT 1.10\xE1"}},
      {"a file to delete",
       {"2:280/1", node, "2:280/2", {2, 280, 2, 0}, "0000002a", {}, "KFS"},
       {"\x01MSGID: 2:280/1 0000002a", "\x01PID: ZOLT 1.10\xE1",
        "\x01"
        "FLAGS KFS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NetmailControlFileLines(c.in), c.lines);
  }
}

// Parts that were typed are kept without their blanks, and parts left out are taken from the
// parsed address: "3:281/.7" lacks the node, which the parsed address gives as 1, so the text is
// "3:281/1.7". A typed point stays, even ".0", whereas the INTL control line in the test above
// leaves it off.
TEST(NetmailWriting, IntlNamesTheNodeTheMessageGoesTo) {
  struct Case {
    const char* typed;
    config::Address parsed;
    const char* text;
  };
  const Case cases[] = {
      {"1:2/3", {1, 2, 3, 0}, "1:2/3"},
      {"1:2/3.0", {1, 2, 3, 0}, "1:2/3.0"},  // as chosen from the nodelist
      {"1:2/3.4", {1, 2, 3, 4}, "1:2/3.4"},
      {" 1 : 2 / 3 ", {1, 2, 3, 0}, "1:2/3"},
      {"3:5", {3, 280, 5, 0}, "3:280/5"},  // the net came from the address in use
      {"3:/5", {3, 280, 5, 0}, "3:280/5"},
      {":281/5", {2, 281, 5, 0}, "2:281/5"},
      {"3:281/.7", {3, 281, 1, 7}, "3:281/1.7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(IntlAddressText(c.typed, c.parsed), c.text);
  }
}

// 0x0101 is Private and Local, present in each result. Crash, FileAttached and KillSent add
// 0x0002, 0x0010 and 0x0080, which gives 0x0193. Of the kinds tried, only the receipt adds a bit
// of its own, 0x2000. The last case sets all six options together.
TEST(NetmailWriting, OptionsToAttribute) {
  struct Case {
    uint16_t options;
    uint8_t kind;
    uint16_t attribute;
  };
  const Case cases[] = {
      {kDefaultOptions, kNetmailNew, 0x0181},
      {0, kNetmailReply, 0x0101},
      {kDefaultOptions, kNetmailReceipt, 0x2181},
      {kOptionCrash | kOptionFileAttached | kOptionKillSent, kNetmailNew, 0x0193},
      {kOptionHold, kNetmailReplyToEcho, 0x0301},
      {kOptionFileRequest, kNetmailNew, 0x0901},
      {kOptionConfirmation, kNetmailNew, 0x1101},
      {0x003F, kNetmailNew, 0x1B93},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    EXPECT_EQ(MessageAttribute(c.options, c.kind), c.attribute);
  }
}

// The time given holds no weekday, so the function has to find it from the date. The texts are
// compared exactly, spelling included, because they are what the receipt's reader sees.
TEST(NetmailWriting, ReceiptText) {
  // 5 March 1994 was a Saturday; five past twelve is written 12:5.
  EXPECT_EQ(ReceiptLines("Elin Vasko", "hello", "05 Mar 94  09:07:03", {1994, 3, 5, 12, 5, 9}),
            (Lines{"", "This is an automaticly generated confirmation on your message",
                   "to Elin Vasko", "It was read on Saturday 5 March 1994 12:5", "Subject : hello",
                   "DateTime: 05 Mar 94  09:07:03"}));
  // Index 3 is the line with the reading time. Midnight comes out as 0:0, as neither number is
  // padded.
  EXPECT_EQ(ReceiptLines("A", "", "", {2026, 1, 4, 0, 0, 0})[3],
            "It was read on Sunday 4 Januari 2026 0:0");
  EXPECT_EQ(ReceiptLines("A", "", "", {2026, 6, 30, 23, 59, 0})[3],
            "It was read on Tuesday 30 Juny 2026 23:59");
}

// The order of the list matters as well as its content: the CC names keep their order and the To
// name comes last, the only one with the flag set. An empty To name adds no entry, so a list can
// hold CC names alone or nothing.
TEST(NetmailWriting, RecipientsCcFirstToLast) {
  const std::string long_name(40, 'x');
  struct Case {
    const char* what;
    std::string cc;
    std::string to;
    std::vector<Recipient> recipients;
  };
  const Case cases[] = {
      {"no CC", "", "Test User", {{"Test User", true}}},
      {"two CC names",
       "Sysop One\r\nSysop Two",
       "Test User",
       {{"Sysop One", false}, {"Sysop Two", false}, {"Test User", true}}},
      {"CC ending in a line end",
       "Sysop One\r\n",
       "Test User",
       {{"Sysop One", false}, {"Test User", true}}},
      {"bare LF and CR line ends",
       "A\nB\rC",
       "D",
       {{"A", false}, {"B", false}, {"C", false}, {"D", true}}},
      {"blank lines and blanks around names",
       "\r\n  Sysop One  \r\n   \r\n",
       " Test ",
       {{"Sysop One", false}, {"Test", true}}},
      {"a long CC line is cut to 35", long_name, "T", {{std::string(35, 'x'), false}, {"T", true}}},
      {"no To name", "Sysop One", "", {{"Sysop One", false}}},
      {"nobody", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SplitRecipients(c.cc, c.to), c.recipients);
  }
}

// The written message's row: unread, or read when the ignore lists catch it
// (never deleted); sorted in; the cursor stays on its message.
TEST(NetmailWriting, WrittenRowJoinsTheSortedList) {
  struct Case {
    const char* what;
    std::string subject;
    uint8_t state;
    std::vector<uint16_t> order;
  };
  // The order follows the subjects beside "Bananas" (2) and "Welcome" (1). "buy Cheap Stuff" lands
  // between them, which shows that letter case does not count: by byte value a small b would come
  // after the capital W.
  const Case cases[] = {
      {"unread, sorted first", "Apples", reader::esUnread, {9, 2, 1}},
      {"caught by the ignore list: read", "buy Cheap Stuff", reader::esRead, {2, 9, 1}},
      {"sorted last", "Zebras", reader::esUnread, {2, 1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reader::ReaderState state;
    state.Config.UserName.Assign("Elin Vasko");
    state.Config.IgnoreSubject[0].Assign("CHEAP STUFF");
    state.SortKey = reader::kSortKeySubject;
    // Message 9 starts as the last row, where a newly appended message stands before sorting.
    const std::pair<uint16_t, std::string> rows[] = {
        {2, "Bananas"}, {1, "Welcome"}, {9, c.subject}};
    for (uint16_t i = 0; i < 3; ++i) {
      MsgFileHeader h;
      h.FromUserName = "Sysop One";
      h.Subject = rows[i].second;
      h.DateTime = "05 Mar 94  09:07:03";
      state.RowTables[reader::vmNetmailList][i] = BuildNetmailRow(rows[i].first, h);
      state.EntryStates[i].MsgNum = rows[i].first;
      state.EntryStates[i].State = reader::esDeleted;  // as a scan of our own mail would list it
    }
    // Only message 9 keeps esDeleted, so the state checked for it below must have been set by the
    // call.
    state.EntryStates[0].State = state.EntryStates[1].State = reader::esRead;
    state.RowCount[reader::vmNetmailList] = 3;
    state.CurrentRow[reader::vmNetmailList] = 1;  // on message 1
    reader::NoProgress progress;
    hudson::testing::RecordingReporter reporter;
    SettleWrittenNetmail(
        state, 9, c.subject, uint16_t{1}, progress, [] { return false; }, reporter);
    std::vector<uint16_t> order;
    for (uint16_t i = 0; i < 3; ++i) order.push_back(state.EntryStates[i].MsgNum);
    EXPECT_EQ(order, c.order);
    // The cursor is checked by message number, since its row may change: message 1 moves from row
    // 1 to row 2 in the first two cases and stays on row 1 in the third.
    const uint16_t cursor = state.CurrentRow[reader::vmNetmailList];
    EXPECT_EQ(state.EntryStates[cursor].MsgNum, 1);
    for (uint16_t i = 0; i < 3; ++i) {
      if (state.EntryStates[i].MsgNum == 9) {
        EXPECT_EQ(state.EntryStates[i].State, c.state);
      }
    }
    EXPECT_TRUE(reporter.texts.empty());
  }
}

}  // namespace
}  // namespace netmail
