/*
 * Checks two steps of list maintenance: marking rows by criteria, and purging what the row states
 * select. The MarkGlobal tests need no message base: they fill row texts in a ReaderState, call
 * MarkGlobal and compare the EntryStates and the returned count. The PurgeTest fixture builds a
 * base of four messages in a temporary folder, gives the rows states through SetList and runs
 * PurgeList. The outcome is then read from the index bytes, the headers, the netmail folder and
 * the recorded progress and reports.
 */
#include "reader/hudson/maintenance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ftn/hudson/test_support.h"
#include "platform/os/testing/mounts.h"
#include "reader/hudson/netmail_attribute.h"

namespace hudson {
namespace {

using reader::esDeleted;
using reader::esForMe;
using reader::esRead;
using reader::esUnread;
using testing::Bytes;
using testing::ReadFileBytes;
using testing::RecordingProgress;
using testing::RecordingReporter;
using testing::TempDir;
using testing::WriteFileBytes;
using testing::WriteFileText;

// A message list row in the list's columns: number, sender, date, marks,
// subject (bars are B3h).
std::string Row(int number, const std::string& from, const std::string& date,
                const std::string& subject) {
  // The number must have at most five digits: 5 - n.size() is unsigned and would wrap to a huge
  // count of blanks.
  std::string n = std::to_string(number);
  std::string sender = from.substr(0, 19);
  // Cut and padded to exactly 19, so the later columns start at fixed places: the date at offset
  // 26 and the subject at offset 38.
  sender.resize(19, ' ');
  return std::string(5 - n.size(), ' ') + n + "\xB3" + sender + "\xB3" + date + "\xB3  \xB3" +
         subject;
}

// Runs each criterion against the same five rows. The criteria are given as subject, date, flags
// and sender; a text whose flag is not set must have no effect, as the case with flags 0 shows.
TEST(MarkGlobal, SenderSubjectAndDate) {
  struct Case {
    const char* name;
    GlobalCriteria criteria;
    std::vector<bool> caught;  // per row below
  };
  // Row 5 is cut after "Lars Langenaamsma S", which is 19 characters, so a sender search for
  // "sysop" misses it while a subject search finds it. The first four characters of a subject are
  // the place of the reply prefix: blanks, or "RE: " in row 2.
  const std::vector<std::string> rows = {
      Row(1, "The Sysop", "93-12-31", "    Welcome"),
      Row(2, "sysOP of 2:280/1", "94-01-01", "RE: Welcome"),
      Row(3, "Jane Doe", "94-01-02", "    Rules for sysops"),
      Row(4, "Ann \x8Elder", "95-06-30", "    \x84pfel"),  // CP437 accented letters
      // The sender column is 19 wide: "SYSOP" beyond it is the subject's.
      Row(5, "Lars Langenaamsma Sysop", "95-07-01", "    Re: sysop"),
  };
  // Searching the subject for "re:" catches row 5 only, because its "Re:" stands after the four
  // prefix characters, while that of row 2 is the prefix itself. In the last case "rules" catches
  // row 3 and the date catches row 1; row 2 stays free because the sender flag is not set.
  const Case cases[] = {
      {"sender in any case",
       {"", "YY-MM-DD", kGlobalBySender, "sysop"},
       {true, true, false, false, false}},
      {"sender box unchecked", {"", "YY-MM-DD", 0, "sysop"}, {false, false, false, false, false}},
      {"subject, to the end of the row",
       {"sysop", "YY-MM-DD", kGlobalBySubject, ""},
       {false, false, true, false, true}},
      {"subject proper, the reply prefix left out",
       {"welcome", "", kGlobalBySubject, ""},
       {true, true, false, false, false}},
      {"a reply prefix within the subject proper",
       {"re:", "", kGlobalBySubject, ""},
       {false, false, false, false, true}},
      {"accented letters match exactly",
       {"\x84PFEL", "", kGlobalBySubject, "\x8E"},
       {false, false, false, true, false}},
      {"accented letters are not upper-cased",
       {"\x8EPFEL", "", kGlobalBySubject, ""},
       {false, false, false, false, false}},
      {"date before, not on the day",
       {"", "94-01-01", kGlobalByDate, ""},
       {true, false, false, false, false}},
      {"date prompt left as it is",
       {"", "YY-MM-DD", kGlobalByDate, ""},
       {true, true, true, true, true}},
      {"empty texts catch nothing",
       {"", "", kGlobalBySender | kGlobalBySubject | kGlobalByDate, ""},
       {false, false, false, false, false}},
      {"criteria combine with or",
       {"rules", "94-01-01", kGlobalBySubject | kGlobalByDate, "sysop"},
       {true, false, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, since marks set by one case would still be there in the next.
    auto state = std::make_unique<reader::ReaderState>();
    state->RowCount[reader::vmEchoList] = static_cast<uint16_t>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) state->Rows(reader::vmEchoList)[i] = rows[i];
    // Row 5 starts as read and unchanged, so a case that does not catch it shows that its state is
    // kept and not reset to unread.
    state->EntryStates[4] = {esRead, 5, false, 4};
    int expected_count = 0;
    // No row starts as deleted here, so the count returned must equal the number of rows the case
    // catches.
    for (bool b : c.caught) expected_count += b ? 1 : 0;

    EXPECT_EQ(MarkGlobal(*state, reader::vmEchoList, c.criteria), expected_count);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const reader::EntryState& e = state->EntryStates[i];
      EXPECT_EQ(e.State, c.caught[i] ? esDeleted : (i == 4 ? esRead : esUnread));
      EXPECT_EQ(e.Changed, c.caught[i]);
    }
  }
}

// The first row is marked beforehand and does not match the sender; the second matches. Both end
// as deleted, but the result is 1: it does not count the mark that was there already.
TEST(MarkGlobal, MarkedRowsStayMarkedAndCountsStay) {
  auto state = std::make_unique<reader::ReaderState>();
  state->RowCount[reader::vmNetmailList] = 2;
  state->Rows(reader::vmNetmailList)[0] = Row(7, "Jane Doe", "94-03-05", "    hello");
  state->Rows(reader::vmNetmailList)[1] = Row(9, "Sysop", "94-03-05", "    hello");
  state->EntryStates[0] = {esDeleted, 7, true, 7};
  // The second row is unread when it gets its mark, and the area's unread count must still be 4
  // afterwards.
  state->AreaTable[1].UnreadCount = 4;
  const GlobalCriteria sender{"", "YY-MM-DD", kGlobalBySender, "SYSOP"};
  EXPECT_EQ(MarkGlobal(*state, reader::vmNetmailList, sender), 1);
  EXPECT_EQ(state->EntryStates[0].State, esDeleted);
  EXPECT_EQ(state->EntryStates[1].State, esDeleted);
  EXPECT_EQ(state->AreaTable[1].UnreadCount, 4);
  // In the area list nothing is marked.
  state->RowCount[reader::vmAreaList] = 1;
  // This row's sender would match, so the 0 below comes from the list mode and not from the
  // criteria.
  state->Rows(reader::vmAreaList)[0] = Row(1, "Sysop", "94-03-05", "");
  EXPECT_EQ(MarkGlobal(*state, reader::vmAreaList, sender), 0);
}

// Rows differ in their date alone. The limit "00-01-06" is 2000-01-06 and must catch 1980 to 1999
// as well as "00- 1- 5", which a plain text comparison would get wrong, as "80" sorts after "00".
// The row "79-12-31" is 2079, later than every limit here.
TEST(MarkGlobal, DatesComparedAsDates) {
  // The two-digit years 80..99 are 19xx, 00..79 are 20xx.
  const std::vector<std::string> dates = {"80-01-01", "94-12-04",    "94-12-05",
                                          "99-12-31", "00- 1- 5",    "27-01-05",
                                          "79-12-31", "?\?-?\?-?\?", "        "};
  struct Case {
    const char* date;
    std::vector<bool> caught;  // per date above
  };
  // The limit itself is excluded: "27-01-05" leaves the row of that day alone, and "27-01-06"
  // catches it. Blanks may stand for leading zeros, so " 0- 1- 6" gives the same rows as
  // "00-01-06". The untouched prompt is recognised in capitals only.
  const Case cases[] = {
      {"94-12-05", {true, true, false, false, false, false, false, false, false}},
      {"00-01-06", {true, true, true, true, true, false, false, false, false}},
      {"27-01-05", {true, true, true, true, true, false, false, false, false}},
      {"27-01-06", {true, true, true, true, true, true, false, false, false}},
      {" 0- 1- 6", {true, true, true, true, true, false, false, false, false}},
      // The prompt left as it is catches every row, dated or not.
      {"YY-MM-DD", {true, true, true, true, true, true, true, true, true}},
      // A text that is not a date catches nothing.
      {"95", {false, false, false, false, false, false, false, false, false}},
      {"94-13-01", {false, false, false, false, false, false, false, false, false}},
      {"?\?-?\?-?\?", {false, false, false, false, false, false, false, false, false}},
      {"yy-mm-dd", {false, false, false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    auto state = std::make_unique<reader::ReaderState>();
    state->RowCount[reader::vmEchoList] = static_cast<uint16_t>(dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
      state->Rows(reader::vmEchoList)[i] =
          Row(static_cast<int>(i + 1), "Elin Vasko", dates[i], "    Subject");
    }
    int expected_count = 0;
    for (bool b : c.caught) expected_count += b ? 1 : 0;
    // Only the date flag is set, so the empty subject and sender play no part in the result.
    EXPECT_EQ(MarkGlobal(*state, reader::vmEchoList, {"", c.date, kGlobalByDate, ""}),
              expected_count);
    for (std::size_t i = 0; i < dates.size(); ++i) {
      SCOPED_TRACE(dates[i]);
      EXPECT_EQ(state->EntryStates[i].State, c.caught[i] ? esDeleted : esUnread);
    }
  }
}

// Holds a base and a reader state that agree with each other: row i of a list made by SetList
// stands for message i + 1 in record i, the way MakeBase stores them.
class PurgeTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeBase(); }

  // A base of four messages on board 3, made anew (closed first when open).
  void MakeBase() {
    // SetUp gets here with a base that was never opened, so Close must be harmless then.
    base_.Close();
    testing::MakeEmptyBase(dir_);
    base_.Open(dir_.path());
    WriteFileText(dir_.File("body"), "text\r\n");
    // Numbers 1 to 4 land in records 0 to 3, which is why the tests read the header of message n
    // at record n - 1.
    for (uint16_t n = 1; n <= 4; ++n) {
      MessageHeader h;
      h.MsgNum = n;
      h.Board = 3;
      h.WhoTo.Set("All");
      // A failed ASSERT leaves this function only, and needs it to return void; the test that
      // called it would carry on.
      ASSERT_TRUE(base_.AppendMessage(h, dir_.File("body"), "").ok());
    }
  }

  // Fills one list with the given states and makes it the current view. Every entry has its
  // changed flag set, so the write-back in pass 1 has all rows to deal with.
  void SetList(uint16_t mode, const std::vector<uint8_t>& states) {
    state_.ViewMode = mode;
    state_.RowCount[mode] = static_cast<uint16_t>(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
      const auto n = static_cast<uint16_t>(i + 1);
      state_.EntryStates[i] = {states[i], n, true, static_cast<uint16_t>(i)};
      // Four blanks and one digit make the five-wide number column, so this works for up to nine
      // rows.
      state_.Rows(mode)[i] = std::string(4, ' ') + std::to_string(n) + "\xB3row";
    }
  }

  // Gives the message numbers as they stand in the index file and not as the open base holds them
  // in memory. The base is closed for the reading and opened again, so calls on it afterwards
  // start from what is on disk.
  std::vector<int16_t> IndexNumbers() {
    base_.Close();
    Bytes bytes = ReadFileBytes(dir_.File("MSGIDX.BBS"));
    base_.Open(dir_.path());
    std::vector<int16_t> numbers;
    // A record is three bytes: the number, low byte first, then the board, which is skipped here.
    for (std::size_t r = 0; r + 3 <= bytes.size(); r += 3) {
      // The bytes FF FF give 65535, which becomes -1 as int16_t: the number a removed message has
      // in the index.
      numbers.push_back(static_cast<int16_t>(bytes[r] | (bytes[r + 1] << 8)));
    }
    return numbers;
  }

  // The order of these members matters: base_ takes reporter_ in its constructor and is destroyed
  // before both the reporter and the folder with its files. In the same way state_ refers to what
  // owned_ holds.
  TempDir dir_;
  RecordingReporter reporter_;
  MessageBase base_{reporter_};
  std::unique_ptr<reader::ReaderState> owned_ = std::make_unique<reader::ReaderState>();
  reader::ReaderState& state_ = *owned_;
  RecordingProgress progress_;
};

TEST_F(PurgeTest, WhatEachPurgeRemoves) {
  struct Case {
    const char* name;
    PurgeKind kind;
    std::vector<int16_t> index_after;
  };
  // A removed message keeps its index record and only loses its number, so the messages after it
  // stay at their positions.
  const Case cases[] = {
      {"deleted", PurgeKind::kDeleted, {1, 2, -1, 4}},
      {"read and deleted", PurgeKind::kReadAndDeleted, {1, -1, -1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBase();
    SetList(reader::vmEchoList, {esUnread, esRead, esDeleted, esForMe});
    EXPECT_EQ(PurgeList(state_, base_, progress_, reporter_, c.kind),
              c.kind == PurgeKind::kDeleted ? 1 : 2);
    // Reopens the base as well, so the counts and headers checked next come from the files.
    EXPECT_EQ(IndexNumbers(), c.index_after);
    EXPECT_EQ(base_.ActiveCount(3), c.kind == PurgeKind::kDeleted ? 3 : 2);
    // Pass 1 wrote the states back: the unread and for-me messages stay unread.
    EXPECT_EQ(base_.ReadHeader(0).MsgAttr, 0x00);
    // A read message that stays has 0x10; removing it adds 0x01. Message 3, marked deleted, ends
    // as 0x11 after either purge.
    EXPECT_EQ(base_.ReadHeader(1).MsgAttr, c.kind == PurgeKind::kDeleted ? 0x10 : 0x11);
    EXPECT_EQ(base_.ReadHeader(2).MsgAttr, 0x11);
    EXPECT_EQ(base_.ReadHeader(3).MsgAttr, 0x00);
    // The list is released.
    EXPECT_EQ(state_.RowCount[reader::vmEchoList], 0);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(state_.EntryStates[i].State, esUnread);
      EXPECT_FALSE(state_.EntryStates[i].Changed);
      EXPECT_TRUE(state_.Rows(reader::vmEchoList)[i].empty());
    }
  }
  EXPECT_TRUE(reporter_.texts.empty());
}

// Three rows give a total of 2, the index of the last row, and positions 0 to 2. Pass 1 reports
// its last position twice, pass 2 does not, and the first pass closes its display before the
// second opens one.
TEST_F(PurgeTest, ProgressOfBothPasses) {
  SetList(reader::vmEchoList, {esUnread, esDeleted, esRead});
  (void)PurgeList(state_, base_, progress_, reporter_, PurgeKind::kDeleted);
  EXPECT_EQ(progress_.events,
            (std::vector<std::string>{"Purge pass 1/2 2", "0", "1", "2", "2", "close",
                                      "Purge pass 2/2 2", "0", "1", "2", "close"}));
}

// An empty list gives a count of 0, unlike a refused purge, which gives no value, and no progress
// is shown for it.
TEST_F(PurgeTest, EmptyListDoesNothing) {
  SetList(reader::vmEchoList, {});
  EXPECT_EQ(PurgeList(state_, base_, progress_, reporter_, PurgeKind::kDeleted), 0);
  EXPECT_TRUE(progress_.events.empty());
  EXPECT_EQ(IndexNumbers(), (std::vector<int16_t>{1, 2, 3, 4}));
}

// A refused purge must leave the list as it was: rows and changed flags stay, so the user's marks
// are not lost.
TEST_F(PurgeTest, ReadOnlyBaseIsNotPurged) {
  base_.Close();
  os::testing::ReadOnlyView view(dir_.path());
  if (!view.ok()) GTEST_SKIP() << "needs the right to mount a read-only view";
  MessageBase read_only(reporter_);
  read_only.Open(view.path());
  // Drops whatever opening the read-only base may have reported, so that only the purge's own text
  // is compared.
  reporter_.texts.clear();
  SetList(reader::vmEchoList, {esDeleted, esRead});
  EXPECT_EQ(PurgeList(state_, read_only, progress_, reporter_, PurgeKind::kDeleted), std::nullopt);
  EXPECT_EQ(reporter_.texts, (std::vector<std::string>{ReadOnlyPurgeText()}));
  EXPECT_EQ(state_.RowCount[reader::vmEchoList], 2);
  EXPECT_TRUE(state_.EntryStates[0].Changed);
  EXPECT_TRUE(progress_.events.empty());
  read_only.Close();
}

// Rows 2 and 3 are marked, but only one file can go, so the result is 1: it counts files removed
// and not rows marked. The failure does not stop the rest, and the list is released all the same.
// "2.MSG" shows that the case of the extension does not matter.
TEST_F(PurgeTest, NetmailFilesOfRemovedRowsAreDeleted) {
  TempDir netmail;
  state_.Config.NetmailDir = netmail.path();
  // 190 bytes is exactly one header, the shortest file that is taken for a message when the
  // Received bit is written.
  const Bytes file(190, 0);
  for (const char* name : {"1.msg", "2.MSG", "4.msg"}) WriteFileBytes(netmail.File(name), file);
  // A file that cannot be deleted (a folder here) is reported and stays.
  std::filesystem::create_directories(netmail.File("3.msg") + "/inside");
  SetList(reader::vmNetmailList, {esUnread, esDeleted, esDeleted, esRead});

  EXPECT_EQ(PurgeList(state_, base_, progress_, reporter_, PurgeKind::kDeleted), 1);
  EXPECT_TRUE(std::filesystem::exists(netmail.File("1.msg")));
  EXPECT_FALSE(std::filesystem::exists(netmail.File("2.MSG")));
  EXPECT_TRUE(std::filesystem::exists(netmail.File("3.msg")));
  EXPECT_TRUE(std::filesystem::exists(netmail.File("4.msg")));
  EXPECT_EQ(reporter_.texts, (std::vector<std::string>{"\x03"
                                                       "Cannot remove 3.MSG!"}));
  EXPECT_EQ(reporter_.kinds, (std::vector<reader::BoxKind>{reader::BoxKind::kWarning}));
  EXPECT_EQ(state_.RowCount[reader::vmNetmailList], 0);
  EXPECT_EQ(IndexNumbers(), (std::vector<int16_t>{1, 2, 3, 4}));  // the base is not touched
}

// "Purge read & deleted" keeps our own netmail that is not sent yet (Local
// without Sent), read or marked deleted; "Purge deleted" removes it when it
// is marked. Rows 1..4 are the files 1.msg..4.msg.
TEST_F(PurgeTest, ReadAndDeletedKeepsOurUnsentNetmail) {
  // Makes a message file with the attribute word at its offset, low byte first: 0x0100 is stored
  // as 00 01. The rest is filled with 0x20, so a write outside the word would show when whole
  // files are compared.
  auto msg_file = [](uint16_t attribute) {
    Bytes bytes(kMsgFileHeaderSize + 5, 0x20);
    bytes[kMsgFileAttributeOffset] = static_cast<uint8_t>(attribute & 0xFF);
    bytes[kMsgFileAttributeOffset + 1] = static_cast<uint8_t>(attribute >> 8);
    return bytes;
  };
  struct Case {
    const char* name;
    PurgeKind kind;
    // Row 2 goes in both cases, as its mark outweighs being unsent. Row 1 is merely read and stays
    // in both.
    std::vector<bool> kept;
  } cases[] = {
      // The user's own unsent netmail stays for being read, not when marked.
      {"read and deleted", PurgeKind::kReadAndDeleted, {true, false, false, false}},
      {"deleted", PurgeKind::kDeleted, {true, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder and a new list for each case, because the purge before has deleted files and
    // released the rows.
    TempDir netmail;
    state_.Config.NetmailDir = netmail.path();
    WriteFileBytes(netmail.File("1.msg"), msg_file(kMsgFileLocal));  // ours, read
    WriteFileBytes(netmail.File("2.msg"),
                   msg_file(kMsgFileLocal | 0x0080));  // ours, Kill/Sent, marked deleted
    WriteFileBytes(netmail.File("3.msg"), msg_file(kMsgFileLocal | kMsgFileSent));  // ours, sent
    // Without the Local bit a message is not ours, so having been read is enough for the first
    // purge to remove it.
    WriteFileBytes(netmail.File("4.msg"), msg_file(0x0001));  // tossed in, private
    SetList(reader::vmNetmailList, {esRead, esDeleted, esRead, esRead});
    const int removed = *PurgeList(state_, base_, progress_, reporter_, c.kind);
    int expected_removed = 0;
    for (int n = 1; n <= 4; ++n) {
      const bool kept = std::filesystem::exists(netmail.File(std::to_string(n) + ".msg"));
      EXPECT_EQ(kept, c.kept[n - 1]) << n;
      if (!c.kept[n - 1]) ++expected_removed;
    }
    EXPECT_EQ(removed, expected_removed);
    // Pass 1 wrote the read mark into the file that stays.
    EXPECT_EQ(ReadFileBytes(netmail.File("1.msg")), msg_file(kMsgFileLocal | kMsgFileReceived));
  }
  EXPECT_TRUE(reporter_.texts.empty());
}

}  // namespace
}  // namespace hudson
