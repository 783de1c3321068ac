/*
 * Checks the echo reader on message bases on disk along one path: count the boards, scan an area
 * into rows and entries, sort them, open messages, write the read marks back and count again.
 * EchoOnBase posts a small base from text for each test, the real-base test works on a copy of a
 * stored one, and DamagedBases posts 2,400 messages once and breaks copies of them. A ReaderState
 * carries the counters, list and cursor rows from step to step, so the order of the calls matters.
 * A Recorder takes the progress calls and error boxes, which the tests compare.
 */
#include "reader/echo/base_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ftn/hudson/base_creation.h"
#include "reader/echo/board_counts.h"
#include "reader/echo/list_navigation.h"
#include "reader/echo/message_rows.h"
#include "reader/echo/row_sorter.h"
#include "reader/echo/test_support.h"
#include "reader/hudson/list_state_writer.h"
#include "tools/base_tool.h"

namespace echo {
namespace {

using reader::ReaderState;
using testing::Recorder;
using testing::TempDir;

// Six messages, numbered 1 to 6 in the order they stand here and stored as header records 0 to 5.
// The board 2 message in second place makes record numbers and list rows of board 1 differ, so a
// test that mixed them up would fail.
constexpr const char* kMessages = R"(Board: 1
From: Sysop
To: All
Subject: Welcome
Date: 03-07-95
Time: 09:05
Attr: local

^AMSGID: 2:280/1@fidonet 12345678
Hello, and welcome.
%%
Board: 2
From: Other
Subject: Elsewhere

x
%%
Board: 1
From: Jane Doe
To: Ann Point
Subject: Re: Welcome
ReplyTo: 1

> Hello
Thanks!
%%
Board: 1
From: Old Reader
Subject: apples
Attr: read

seen
%%
Board: 1
From: Gone
Subject: Deleted one
Attr: deleted read

bye
%%
Board: 1
From: Removed
Subject: Never read

lost
)";

struct Counts {
  int unread, read, deleted;
  friend bool operator==(const Counts&, const Counts&) = default;
};
Counts CountsOf(const ReaderState& s, int slot) {
  const auto& a = s.AreaTable[slot];
  return {a.UnreadCount, a.ReadCount, a.DeletedCount};
}

// The files of the base in `from`, copied into `to` and writable there
// (the shared test data is read-only).
void CopyBase(const std::string& from, const std::string& to) {
  // The copy fails on a file that already exists, so `to` must be an existing directory without
  // files of the same names. copy_file takes the permissions over too, hence the write permission
  // is set afterwards on each copy.
  for (const auto& file : std::filesystem::directory_iterator(from)) {
    const std::filesystem::path copy = std::filesystem::path(to) / file.path().filename();
    std::filesystem::copy_file(file.path(), copy);
    std::filesystem::permissions(
        copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
}

class EchoOnBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the tests can rely on a base that
    // was created, filled and opened without an error box.
    ASSERT_FALSE(dir_.path().empty());
    ASSERT_TRUE(hudson::CreateBase(dir_.path()).ok());
    auto messages = tools::ParseMessages(kMessages);
    ASSERT_TRUE(messages.ok()) << messages.status().message();
    std::ostringstream out, err;
    ASSERT_TRUE(tools::PostMessages(dir_.path(), *messages, out, err).ok()) << err.str();
    // Opened only after posting, since PostMessages works on the directory and not through base_.
    base_.Open(dir_.path());
    // The argument is a 0-based header record: record 5 is message number 6.
    base_.RemoveMessage(5);  // "Never read": removed while unread
    ASSERT_TRUE(ui_.boxes.empty());

    // The same name as in the To line of message 3, which is what makes the scan give that entry
    // esForMe.
    state_.Config.UserName.Assign("Ann Point");
    state_.RowCount[reader::vmAreaList] = 2;
    // Slots count from 1 while area-list rows count from 0: cursor row 0 opens slot 1, row 1 opens
    // slot 2.
    state_.AreaTable[1].Board = 1;
    state_.AreaTable[2].Board = 2;
  }

  // Sorting moves the entries, so tests look a message up by its number; -1 means that it is not
  // listed.
  int RowOf(uint16_t number) {
    for (int i = 0; i < state_.RowCount[reader::vmEchoList]; ++i) {
      if (state_.EntryStates[i].MsgNum == number) return i;
    }
    return -1;
  }

  // The order matters: base_ keeps to the recorder it is given, so ui_ must be constructed before
  // it and destroyed after it, and the directory outlives both.
  TempDir dir_;
  Recorder ui_;
  hudson::MessageBase base_{ui_};
  ReaderState state_;
};

TEST_F(EchoOnBase, CountScanSortShowAndWriteBack) {
  CountBoards(state_, base_);
  // The message removed while unread is counted nowhere.
  EXPECT_EQ(CountsOf(state_, 1), (Counts{2, 1, 1}));
  EXPECT_EQ(CountsOf(state_, 2), (Counts{1, 0, 0}));

  state_.ViewMode = reader::vmEchoList;
  const ScanResult scan = ScanArea(
      state_, base_, ui_, [] { return false; }, ui_);
  ASSERT_EQ(scan.outcome, ScanOutcome::kListed);
  EXPECT_EQ(scan.count, 4);
  // Message 3 is counted as for_me and not as unread here, while the board counters above put
  // messages 1 and 3 together as 2 unread.
  EXPECT_EQ(scan.statistics, (ScanStatistics{.unread = 1, .read = 1, .deleted = 1, .for_me = 1}));
  EXPECT_EQ(ui_.progress.front(), "show Reading echoarea 4");

  ASSERT_EQ(SortRows(state_, reader::vmEchoList, ui_, nullptr, ui_), SortOutcome::kSorted);
  // Ordered by subject without regard to case: "apples" comes before "Deleted one", though a
  // capital D sorts before a small a by byte value. "Re: Welcome" stands next to "Welcome" and not
  // under R.
  const uint16_t order[] = {4, 5, 1, 3};
  const uint8_t states[] = {reader::esRead, reader::esDeleted, reader::esUnread, reader::esForMe};
  const uint16_t records[] = {3, 4, 0, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(state_.EntryStates[i], (reader::EntryState{states[i], order[i], false, records[i]}));
  }
  // Message 3 has no Date line in the sample, so the eight date columns are taken from the row
  // itself and only the rest is compared. They start at column 26: 5 for the number, 19 for the
  // name and two separators.
  EXPECT_EQ(state_.Rows(reader::vmEchoList)[3],
            "    3\xB3Jane Doe           \xB3" + state_.Rows(reader::vmEchoList)[3].substr(26, 8) +
                "\xB3 \x11\xB3Re: Welcome");

  // Open the reply, which is addressed to the user.
  state_.ViewMode = reader::vmEchoMessage;
  state_.CurrentRow[reader::vmEchoList] = static_cast<uint16_t>(RowOf(3));
  const ShownEchoMessage reply = PrepareShownMessage(state_, base_, ui_);
  EXPECT_EQ(reply.header.MsgNum, 3);
  EXPECT_EQ(reply.shown.title, "\x11 Message #3 ");
  // A reference, so after the next PrepareShownMessage it shows the lines of that message. Rows 0
  // to 3 are the header lines, which puts the first line of text at index 4 and gives 4 + 2 = 6
  // rows.
  const auto& lines = state_.Rows(reader::vmEchoMessage);
  EXPECT_EQ(lines[4], "> Hello");
  EXPECT_EQ(state_.LineKind[4], reader::lkQuoted);
  EXPECT_EQ(lines[5], "Thanks!");
  EXPECT_EQ(state_.RowCount[reader::vmEchoMessage], 6);
  // Opening the reply moved it from the unread counter, which also holds esForMe, to the read one:
  // {2, 1, 1} became {1, 2, 1}.
  EXPECT_EQ(CountsOf(state_, 1), (Counts{1, 2, 1}));

  // Its previous reply is in the list.
  EXPECT_EQ(FindReplyTarget(state_, reply.header.PrevReply), RowOf(1));
  hudson::FreeControlLines(state_);
  state_.CurrentRow[reader::vmEchoList] = static_cast<uint16_t>(RowOf(1));
  const ShownEchoMessage welcome = PrepareShownMessage(state_, base_, ui_);
  // "From   : " (9), "Sysop" (5) and " (2:280/1)" (10) make 24 characters; the other four are
  // padding towards the date column.
  EXPECT_EQ(lines[0].substr(0, 28), "From   : Sysop (2:280/1)    ");
  EXPECT_EQ(state_.ReplyAddress, "2:280/1");
  EXPECT_EQ(state_.HiddenLines[0], "MSGID: 2:280/1@fidonet 12345678");
  // The sample gives only the ReplyTo of message 3; the link forward from message 1 was made when
  // the reply was posted.
  EXPECT_EQ(welcome.header.NextReply, 3);

  // Back in the list, then leaving it: the read marks reach the headers, and
  // counting the base again gives the counts the reader kept.
  state_.ViewMode = reader::vmEchoList;
  reader::NoProgress progress;
  hudson::WriteBackListStates(state_, base_, progress, true);
  EXPECT_EQ(base_.ReadHeader(2).MsgAttr & hudson::kAttrReceived, hudson::kAttrReceived);
  EXPECT_EQ(base_.ReadHeader(0).MsgAttr & hudson::kAttrReceived, hudson::kAttrReceived);
  // With messages 1 and 3 opened and 4 read before, this is {0, 3, 1}. CountBoards zeroes the
  // counters and works from the headers alone, so equality shows that the marks were stored.
  const Counts kept = CountsOf(state_, 1);
  CountBoards(state_, base_);
  EXPECT_EQ(CountsOf(state_, 1), kept);
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(EchoOnBase, AreaWithOnlyRemovedMessagesIsEmpty) {
  base_.RemoveMessage(1);  // the only message of board 2
  state_.CurrentRow[reader::vmAreaList] = 1;
  const ScanResult scan = ScanArea(state_, base_, ui_, nullptr, ui_);
  EXPECT_EQ(scan.outcome, ScanOutcome::kEmpty);
  EXPECT_EQ(state_.RowCount[reader::vmEchoList], 0);
}

// The one-message base a BBS left on disk: CR LF line ends and a cut-off
// control line.
TEST(EchoOnRealBase, ProBoardTestBase) {
  const std::filesystem::path source =
      std::filesystem::path(ZOLT_SHARED_TESTDATA) / "hudson" / "proboard-2.2";
  // Checked before anything is copied, so the test is skipped, not failed, where the shared data
  // is absent.
  if (!std::filesystem::exists(source)) GTEST_SKIP() << "no shared test data";
  TempDir dir;
  CopyBase(source.string(), dir.path());
  Recorder ui;
  hudson::MessageBase base(ui);
  base.Open(dir.path());
  ReaderState state;
  state.RowCount[reader::vmAreaList] = 1;
  state.AreaTable[1].Board = 1;

  CountBoards(state, base);
  EXPECT_EQ(CountsOf(state, 1), (Counts{1, 0, 0}));

  state.ViewMode = reader::vmEchoList;
  ASSERT_EQ(ScanArea(state, base, ui, nullptr, ui).outcome, ScanOutcome::kListed);
  EXPECT_EQ(state.Rows(reader::vmEchoList)[0],
            "    1\xB3"
            "Blah               \xB3"
            "99-07-31\xB3  \xB3    Test");

  state.ViewMode = reader::vmEchoMessage;
  const ShownEchoMessage shown = PrepareShownMessage(state, base, ui);
  EXPECT_EQ(state.HiddenLines[0], "PID: ProBoard 2.2 Hu");
  std::vector<std::string> text;
  // The loop starts after the header lines, which are compared on their own below; the empty lines
  // of the text are kept and must match too.
  for (int i = kHeaderLineCount; i < state.RowCount[reader::vmEchoMessage]; ++i) {
    text.push_back(state.Rows(reader::vmEchoMessage)[i]);
  }
  EXPECT_EQ(text, (std::vector<std::string>{
                      "", "this is a test", "", "", "",
                      "...This copy of ProBoard has been unregistered for 226 days!", "", "", ""}));
  EXPECT_EQ(state.Rows(reader::vmEchoMessage)[0].substr(45), "Date  : 31 Jul 99 16:56");
  // StatusText adds " Read" for esRead, so its absence here means the line was built with the
  // state the message had before it was opened.
  EXPECT_EQ(state.Rows(reader::vmEchoMessage)[1].substr(45), "Status: Local");
  EXPECT_EQ(shown.shown.title, " Message #1 ");
  EXPECT_TRUE(ui.boxes.empty());
}

// The start-up counts and the scan read headers many at a time. On every
// base below they must give what reading one header at a time gives: the
// counts of every header read alone, and for the area the walk along the
// board that ends at the first header that cannot be read or has no number,
// with the same error boxes. The base is larger than a block of headers and
// its area smaller than a full list, so that the walk is the whole answer.
class DamagedBases : public ::testing::Test {
 protected:
  static constexpr int kRecords = 2400;
  static constexpr std::size_t kHeader = hudson::kMessageHeaderSize;

  static void SetUpTestSuite() {
    // Built once for the whole suite because posting 2,400 messages is the costly part. Tests that
    // change files do so on a copy; a test that opens this directory directly must only read.
    pristine_ = new TempDir;
    ASSERT_TRUE(hudson::CreateBase(pristine_->path()).ok());
    std::vector<tools::MessageSpec> messages;
    for (int r = 0; r < kRecords; ++r) {
      tools::MessageSpec m;
      m.Board = r % 3 == 0 ? 1 : 2;  // board 1 holds 800 of them
      m.From = "Author " + std::to_string(r % 13);
      m.Subject = "Subject " + std::to_string(r);
      m.Date = "03-07-95";
      m.Time = "09:05";
      // The test for 5 comes first, so a record divisible by both, such as 35, gets 0x10 and not
      // 0x11.
      m.MsgAttr = static_cast<uint8_t>(r % 5 == 0 ? 0x10 : r % 7 == 0 ? 0x11 : 0);
      messages.push_back(m);
    }
    std::ostringstream out, err;
    ASSERT_TRUE(tools::PostMessages(pristine_->path(), messages, out, err).ok()) << err.str();
  }
  static void TearDownTestSuite() { delete pristine_; }

  static void Resize(const std::string& file, std::uintmax_t bytes) {
    std::filesystem::resize_file(file, bytes);
  }
  static void ZeroHeader(const std::string& file, int record) {
    // Opening for input as well as output keeps the rest of the file; output alone would truncate
    // it to nothing.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(record * kHeader));
    f.write(std::string(kHeader, '\0').data(), kHeader);
  }

  static TempDir* pristine_;
};
TempDir* DamagedBases::pristine_ = nullptr;

TEST_F(DamagedBases, BlockReadsGiveWhatSingleReadsGive) {
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> damage;
  };
  // Board 1 holds the records divisible by 3, which decides where its list ends. A file of 1,500
  // whole headers leaves records 0 to 1497, so 500 rows; zeroed record 1203 is on board 1 and ends
  // the list after 401. The header that is one byte short is record 2399 on board 2, so all 800
  // rows remain. The index is not shortened in these cases and still names records whose headers
  // are gone.
  const Case cases[] = {
      {"intact", [](const std::string&) {}},
      {"header file ends inside a record",
       [](const std::string& d) { Resize(d + "/MSGHDR.BBS", 1500 * kHeader + 100); }},
      {"header file ends just past a block",
       [](const std::string& d) { Resize(d + "/MSGHDR.BBS", 1030 * kHeader); }},
      {"header file one byte short",
       [](const std::string& d) { Resize(d + "/MSGHDR.BBS", kRecords * kHeader - 1); }},
      {"empty header file", [](const std::string& d) { Resize(d + "/MSGHDR.BBS", 0); }},
      {"index not a multiple of 3",
       [](const std::string& d) { Resize(d + "/MSGIDX.BBS", kRecords * 3 + 2); }},
      {"a header of board 1 zeroed",
       [](const std::string& d) { ZeroHeader(d + "/MSGHDR.BBS", 1203); }},
      {"no header file", [](const std::string& d) { std::filesystem::remove(d + "/MSGHDR.BBS"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    CopyBase(pristine_->path(), dir.path());
    c.damage(dir.path());

    Recorder single_ui;
    hudson::MessageBase single(single_ui);
    single.Open(dir.path());
    ReaderState expected;
    // This overload takes a reader function and asks for one header per call, which gives the
    // expected counts; the overload taking the base is the one under test.
    CountBoards(expected, single.ListableHeaderCount(),
                [&](uint16_t r) { return single.ReadHeader(r); });
    single.SetBoard(1);
    std::vector<std::pair<uint16_t, hudson::MessageHeader>> walk;
    for (hudson::MessageHeader h = single.FindFirstOnBoard(); h.MsgNum != 0;
         h = single.FindNextOnBoard()) {
      // After a header is read the position stands on the record behind it, hence the minus one.
      walk.emplace_back(static_cast<uint16_t>(single.HeaderPosition() - 1), h);
    }

    Recorder ui;
    hudson::MessageBase base(ui);
    base.Open(dir.path());
    ReaderState state;
    state.RowCount[reader::vmAreaList] = 1;
    state.AreaTable[1].Board = 1;
    CountBoards(state, base);
    for (int b = 1; b <= 2; ++b) EXPECT_EQ(CountsOf(state, b), CountsOf(expected, b)) << b;
    const ScanResult scan = ScanArea(state, base, ui, nullptr, ui);

    // Compared after both the count and the scan, so the boxes must agree in number and order over
    // the two steps together.
    EXPECT_EQ(ui.boxes, single_ui.boxes);
    // An assertion, because the loop below indexes rows and entries up to walk.size().
    ASSERT_EQ(scan.count, walk.size());
    EXPECT_EQ(scan.found, walk.size());
    for (std::size_t i = 0; i < walk.size(); ++i) {
      ASSERT_EQ(state.EntryStates[i].HeaderRec, walk[i].first) << i;
      ASSERT_EQ(state.EntryStates[i].MsgNum, walk[i].second.MsgNum) << i;
      ASSERT_EQ(state.Rows(reader::vmEchoList)[i], BuildMessageRow(walk[i].second)) << i;
    }
  }
}

// Of a board with more than a full list, the newest messages are listed;
// only their headers are read.
TEST_F(DamagedBases, ALargeBoardReadsOnlyTheNewestHeaders) {
  Recorder ui;
  hudson::MessageBase base(ui);
  base.Open(pristine_->path());
  ReaderState state;
  state.RowCount[reader::vmAreaList] = 1;
  state.AreaTable[1].Board = 2;  // 1,600 messages
  // Taken after Open, so that only the reads of the scan are counted.
  const uint64_t reads = base.ReadCalls();
  const ScanResult scan = ScanArea(state, base, ui, nullptr, ui);
  EXPECT_EQ(scan.found, 1600u);
  EXPECT_TRUE(scan.truncated);
  ASSERT_EQ(scan.count, 1000);
  // Board 2 is records 1, 2, 4, 5, ...: its newest 1,000 start at record 900.
  EXPECT_EQ(state.EntryStates[0].HeaderRec, 901);
  EXPECT_EQ(state.EntryStates[999].HeaderRec, kRecords - 1);
  // 1,499 records from the first kept one to the end: two blocks.
  EXPECT_EQ(base.ReadCalls() - reads, 2u);
  // ReadHeader reads the file itself, so this check has to follow the comparison of read calls.
  EXPECT_EQ(state.Rows(reader::vmEchoList)[999], BuildMessageRow(base.ReadHeader(kRecords - 1)));
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace echo
