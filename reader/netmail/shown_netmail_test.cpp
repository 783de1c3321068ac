/*
 * Checks how netmail is listed and shown, first with functions that need a header alone, then with
 * real .msg files in a temporary folder. For a view, ScanNetmailRows fills the list rows of a
 * ReaderState, CurrentRow picks one, and PrepareShownNetmail builds the shown message from it, so
 * the scan has to come first. Results are read back from that same state, and message boxes from a
 * RecordingReporter. The last tests run the scan alone and check which files are listed, which
 * numbers are kept and which state a row gets.
 */
#include "reader/netmail/shown_netmail.h"

#include <gtest/gtest.h>

#include <memory>

#include "ftn/charset/charset.h"
#include "ftn/common/recording_reporter.h"
#include "ftn/msg/test_support.h"
#include "reader/echo/shown_rows.h"
#include "reader/netmail/netmail_scan.h"

namespace netmail {
namespace {

using namespace std::string_literals;
using testing::MakeHeader;
using testing::MsgFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// The header gives net and node, here 5/6 for the sender and 8/9 for the addressee; zone and point
// come from elsewhere. INTL names the addressee first, so 2:3/4 1:5/6 gives the addressee zone 2
// and the sender zone 1. Its net and node are not taken over: the addressee becomes 2:8/9, not
// 2:3/4. A MSGID value replaces the sender's address as a whole and leaves the addressee's alone.
TEST(HeaderAddresses, MsgidOrNetNodeCompletedByIntlFmptTopt) {
  struct Case {
    const char* name;
    const char* msgid;
    // A literal has to be split after \x01 when the keyword begins with a hex digit: F directly
    // behind it would be read as part of the escape and give the byte 1Fh.
    std::vector<std::string> control_lines;
    const char* from;
    const char* to;
  } cases[] = {
      {"MSGID wins, no zone added twice",
       "1:2/3.4 0badcafe",
       {"\x01INTL 2:3/4 1:5/6"},
       "(1:2/3.4)",
       "(2:8/9)"},
      {"INTL zones and FMPT point",
       "",
       {"\x01INTL 2:3/4 1:5/6",
        "\x01"
        "FMPT 7"},
       "(1:5/6.7)",
       "(2:8/9)"},
      {"TOPT point, five characters at most", "", {"\x01TOPT 1234567"}, "(5/6)", "(8/9.12345)"},
      {"MSGID with a domain", "2:467/70.113@fidonet 29ef5200", {}, "(2:467/70.113)", "(8/9)"},
      {"MSGID without a blank", "2:467/70", {}, "(2:467/70)", "(8/9)"},
      {"first INTL line used",
       "",
       {"\x01INTL 3:1/1 4:2/2", "\x01INTL 5:1/1 6:2/2"},
       "(4:5/6)",
       "(3:8/9)"},
      {"keywords compared exactly", "", {"\x01intl 2:3/4 1:5/6", "\x01TOPTX 3"}, "(5/6)", "(8/9)"},
      {"INTL address without a zone", "", {"\x01INTL 3/4 5/6"}, "(5/6)", "(8/9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsgFileHeader h = MakeHeader("Joe", "Test User", "hi");
    h.OrigNet = 5;
    h.OrigNode = 6;
    h.DestNet = 8;
    h.DestNode = 9;
    AddressLines lines;
    // The order of the calls matters when a keyword is repeated: the INTL line noted first
    // supplies zones 4 and 3, and the second one does not replace them.
    for (const std::string& line : c.control_lines) lines.Note(line);
    EXPECT_EQ(SenderAddress(h, c.msgid, lines), c.from);
    EXPECT_EQ(AddresseeAddress(h, lines), c.to);
  }
}

TEST(NetmailHeaderLines, LayoutStatusAndRule) {
  MsgFileHeader h = MakeHeader("Joe Point", "Test User", "hello", kMsgPrivate | kMsgCrash);
  h.OrigNet = 5;
  h.OrigNode = 6;
  h.DestNet = 8;
  h.DestNode = 9;
  // With no MSGID and no control lines the addresses stay without a zone. The row state esRead is
  // what puts Received into the status, as the attribute holds just Private and Crash.
  const auto lines = NetmailHeaderLines(h, 12, reader::esRead, "", {});
  EXPECT_EQ(lines[0], "From   : Joe Point (5/6)                     Date  : 05 Mar 94  09:07:03");
  EXPECT_EQ(lines[1],
            "To     : Test User (8/9)                     Status: Private Crash Received");
  EXPECT_EQ(lines[2], "Subject: hello");
  // 75 rule characters and the two digits of 12 end in column 77, and three more characters fill
  // the row to 80.
  EXPECT_EQ(lines[3], std::string(75, '\xC4') + "12" + std::string(3, '\xC4'));
  EXPECT_EQ(lines[3].size(), 80u);

  EXPECT_EQ(NetmailStatusText(0, reader::esUnread), "Status: None");
  EXPECT_EQ(NetmailStatusText(0, reader::esForMe), "Status: None");
  // The deleted state yields Local even with an attribute of 0; the next check shows that the name
  // is not doubled when the attribute has the bit as well.
  EXPECT_EQ(NetmailStatusText(0, reader::esDeleted), "Status: Local");
  EXPECT_EQ(NetmailStatusText(kMsgLocal, reader::esDeleted), "Status: Local");
  // Received is wanted by both the attribute and the row state and still appears once.
  EXPECT_EQ(NetmailStatusText(kMsgSent | kMsgReceived, reader::esRead), "Status: Received Sent");
}

TEST(NetmailWindowTitle, ReplyMarks) {
  MsgFileHeader h;
  // A default header links to no other message, so neither mark appears; the blanks around the
  // text stay in both forms.
  EXPECT_EQ(NetmailWindowTitle(h, 7), " Message #7 ");
  h.ReplyTo = 3;
  h.NextReply = 9;
  EXPECT_EQ(NetmailWindowTitle(h, 7), "\x11 Message #7 \x10");
}

// The attribute and the row state are both needed. A message read in this run may still lack the
// Received bit in the attribute passed here, and then esRead alone prevents a second receipt. Sent
// does not count against a receipt, while Local does, even when the message is addressed to the
// user.
TEST(WantsReturnReceipt, OnlyUnreadMailToTheUserThatAsksForOne) {
  struct Case {
    const char* name;
    uint16_t attribute;
    uint8_t state;
    bool expected;
  } cases[] = {
      {"asks, for me, unread", kMsgReturnReceiptRequest, reader::esForMe, true},
      {"tossed in with Sent", kMsgReturnReceiptRequest | kMsgSent, reader::esForMe, true},
      {"our own outgoing message", kMsgReturnReceiptRequest | kMsgLocal, reader::esUnread, false},
      {"ours, addressed to us", kMsgReturnReceiptRequest | kMsgLocal, reader::esForMe, false},
      {"to someone else", kMsgReturnReceiptRequest, reader::esUnread, false},
      {"already received", kMsgReturnReceiptRequest | kMsgReceived, reader::esForMe, false},
      {"read in this run", kMsgReturnReceiptRequest, reader::esRead, false},
      {"a receipt itself", kMsgReturnReceiptRequest | kMsgIsReturnReceipt, reader::esForMe, false},
      {"asks for none", 0, reader::esForMe, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WantsReturnReceipt(MakeHeader("Joe", "Test User", "hi", c.attribute), c.state),
              c.expected);
  }
}

// Holds a temporary message folder and a reader state configured for it. A test writes its files
// first and then calls Open, which lists the folder anew.
class ShownNetmailTest : public ::testing::Test {
 protected:
  ShownNetmailTest() : state_(std::make_unique<reader::ReaderState>()) {
    state_->Config.NetmailDir = folder_.path();
    state_->Config.UserName = std::string_view("Test User");
  }

  // Lists the folder and opens the row of message `number`.
  ShownNetmail Open(uint16_t number) {
    // The scan runs on each call, so files written since the last one are listed too. A failed
    // check here does not stop the test.
    EXPECT_GT(ScanNetmailRows(*state_).count, 0);
    for (int i = 0; i < state_->RowCount[reader::vmNetmailList]; ++i) {
      // The row is searched by message number because its place in the list depends on the other
      // files. A number that is not listed leaves CurrentRow as it was, and another message may be
      // opened.
      if (state_->EntryStates[i].MsgNum == number) state_->CurrentRow[reader::vmNetmailList] = i;
    }
    return PrepareShownNetmail(*state_, reporter_);
  }

  std::vector<std::string> TextLines() const {
    std::vector<std::string> lines;
    // Rows 0 to 3 are the header lines, and RowCount includes them, so the text starts at row 4.
    for (int i = 4; i < state_->RowCount[reader::vmNetmailMessage]; ++i) {
      lines.push_back(state_->RowTables[reader::vmNetmailMessage][i]);
    }
    return lines;
  }

  // Declared before the state that refers to its path, so the folder is destroyed last.
  TempDir folder_;
  std::unique_ptr<reader::ReaderState> state_;
  ftn::RecordingReporter reporter_;
};

TEST_F(ShownNetmailTest, ForeignTextWithKludgesAndNulEnd) {
  MsgFileHeader h = MakeHeader("Sysop", "Test User", "hello", kMsgPrivate | kMsgSent);
  h.OrigNet = 123;
  h.OrigNode = 456;
  h.DestNet = 467;
  h.DestNode = 70;
  // The s suffix makes a std::string of the whole literal with its closing NUL; as a plain C
  // string it would end before that byte, and the end mark would go untested.
  WriteFileBytes(folder_.File("2.msg"), MsgFileBytes(h,
                                                     "\x01INTL 2:467/70 1:123/456\r\x01TOPT 113\r"
                                                     "\x01MSGID: 1:123/456@fidonet 29ef5200\r"
                                                     "Hi there\r\r> quoted\rlast\r\0"s));
  ShownNetmail shown = Open(2);
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.title, " Message #2 ");
  const auto& rows = state_->RowTables[reader::vmNetmailMessage];
  EXPECT_EQ(rows[0].substr(0, 45), "From   : Sysop (1:123/456)                   ");
  // Zone 2 comes from INTL, 467/70 from the header and point 113 from TOPT.
  EXPECT_EQ(rows[1].substr(0, 45), "To     : Test User (2:467/70.113)            ");
  EXPECT_EQ(rows[1].substr(45), "Status: Private Sent");
  EXPECT_EQ(TextLines(), (std::vector<std::string>{"Hi there", "", "> quoted", "last"}));
  // LineKind is indexed by row, header lines included: the quoted line is the third of the text,
  // so 4 + 2 = 6.
  EXPECT_EQ(state_->LineKind[6], reader::lkQuoted);
  EXPECT_EQ(state_->MsgidValue, "1:123/456@fidonet 29ef5200");
  // The reply address is the MSGID value without its domain and serial number.
  EXPECT_EQ(state_->ReplyAddress, "1:123/456");
  // Control lines are kept in file order without their leading 01h; TOPT is at index 1 between
  // these two.
  EXPECT_EQ(state_->HiddenLines[0], "INTL 2:467/70 1:123/456");
  EXPECT_EQ(state_->HiddenLines[2], "MSGID: 1:123/456@fidonet 29ef5200");
  // The folder holds one file, so its entry is 0. Opening it turns the row to read and sets
  // Changed.
  EXPECT_EQ(state_->EntryStates[0].State, reader::esRead);
  EXPECT_TRUE(state_->EntryStates[0].Changed);
  EXPECT_TRUE(reporter_.boxes.empty());
}

TEST_F(ShownNetmailTest, HiddenLinesShownOnRequestAndCrLfGivesBlankLines) {
  WriteFileBytes(folder_.File("3.msg"),
                 MsgFileBytes(MakeHeader("Joe", "Bob", "x"), "\x01PID: X\r\none\r\ntwo\r\nend"));
  // Has to be set before Open, since the rows are built there.
  state_->ShowHidden = true;
  ShownNetmail shown = Open(3);
  ASSERT_TRUE(shown.opened);
  // CR and LF each end a row, so every CR LF pair adds a blank one. The closing "end" has no line
  // end behind it and gives no row.
  EXPECT_EQ(TextLines(), (std::vector<std::string>{"PID: X", "", "one", "", "two", ""}));
  EXPECT_EQ(state_->LineKind[4], reader::lkHidden);
}

TEST_F(ShownNetmailTest, MessageInItsOwnSetHeaderAndText) {
  struct Case {
    const char* chrs;
    // FFh cannot occur in UTF-8 and is shown as U+FFFD. The literal is split behind it because b
    // is a hex digit.
    std::string from, subject, text;  // in the set
    std::string shown_from, shown_subject, shown_text;
  };
  const Case cases[] = {
      // Ж and ё in CP866; 8Dh 8Ah are Н and К there.
      {"CP866 2", "\x86\xA5\xAD\xEF", "\x8D\x8A", "\xF1\xA6 \x8D\x8A", "Женя", "НК", "ёж НК"},
      {"UTF-8 4", "Zo\xC3\xAB", "\xE6\x97\xA5",
       "a\xFF"
       "b",
       "Zoë", "日", "a\uFFFDb"},
  };
  // Files of earlier cases stay in the folder, so each case needs a number of its own; it goes up
  // after the file is written and opened.
  uint16_t number = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chrs);
    WriteFileBytes(folder_.File(std::to_string(number) + ".msg"),
                   MsgFileBytes(MakeHeader(c.from, "Test User", c.subject), std::string("\x01"
                                                                                        "CHRS: ") +
                                                                                c.chrs + "\r" +
                                                                                c.text + "\r"));
    ShownNetmail shown = Open(number++);
    ASSERT_TRUE(shown.opened);
    const auto& rows = state_->RowTables[reader::vmNetmailMessage];
    // The first five characters are the identifier without its level: "CP866" of "CP866 2" and
    // "UTF-8" of "UTF-8 4". A case with an identifier of another length needs a different cut.
    EXPECT_EQ(state_->RowCharset[reader::vmNetmailMessage],
              *charset::CharsetOfIdentifier(std::string_view(c.chrs).substr(0, 5)));
    // Padded to 45 columns by what the screen shows, not by bytes.
    const std::string from = "From   : " + c.shown_from + " (0/0)";
    EXPECT_EQ(rows[0].substr(0, from.size()), from);
    // Женя takes eight bytes but four columns, so padding by bytes would put the date four columns
    // too far left.
    EXPECT_EQ(echo::Utf8RowColumns(rows[0].substr(0, rows[0].find("Date"))), 45u);
    EXPECT_EQ(rows[2], "Subject: " + c.shown_subject);
    // Six bytes are two line characters, as U+2500 takes three bytes in UTF-8.
    EXPECT_EQ(rows[3].substr(0, 6), "──");
    EXPECT_EQ(TextLines(), (std::vector<std::string>{c.shown_text}));
    // The header kept for a reply has the bytes as stored.
    EXPECT_EQ(shown.header.FromUserName, c.from);
  }
}

TEST_F(ShownNetmailTest, TextBeyondAThousandLinesIsCutWithABox) {
  std::string text;
  for (int i = 0; i < 1100; ++i) text += "line " + std::to_string(i) + "\r";
  WriteFileBytes(folder_.File("5.msg"), MsgFileBytes(MakeHeader("Joe", "Bob", "long"), text));
  ShownNetmail shown = Open(5);
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(state_->RowCount[reader::vmNetmailMessage], reader::kMaxLines);
  EXPECT_EQ(state_->RowTables[reader::vmNetmailMessage][999], "line 995");
  ASSERT_EQ(reporter_.boxes.size(), 1u);
  EXPECT_NE(reporter_.boxes[0].text.find("only the first 1000"), std::string::npos);
}

TEST_F(ShownNetmailTest, AVanishedFileGivesABoxAndNoView) {
  WriteFileBytes(folder_.File("4.msg"), MsgFileBytes(MakeHeader("Joe", "Bob", "x"), "a\r"));
  // Open cannot be used here: it would scan again after the removal and no longer list the file.
  // The row must exist before its file goes away.
  ASSERT_EQ(ScanNetmailRows(*state_).count, 1);
  std::filesystem::remove(folder_.File("4.msg"));
  ShownNetmail shown = PrepareShownNetmail(*state_, reporter_);
  EXPECT_FALSE(shown.opened);
  ASSERT_EQ(reporter_.boxes.size(), 1u);
  EXPECT_NE(reporter_.boxes[0].text.find("4.msg"), std::string::npos);
  // A message that was not shown must not count as read, so its row stays unchanged.
  EXPECT_FALSE(state_->EntryStates[0].Changed);
}

TEST(ScanNetmailRows, ShortFilesAreNotListedAndStatesAreSet) {
  TempDir folder;
  auto state = std::make_unique<reader::ReaderState>();
  state->Config.NetmailDir = folder.path();
  state->Config.UserName = std::string_view("Test User");
  WriteFileBytes(folder.File("2.msg"), MsgFileBytes(MakeHeader("Joe", "Test User", "a"), ""));
  WriteFileBytes(
      folder.File("3.MSG"),
      MsgFileBytes(MakeHeader("Joe", "Bob", "b", kMsgSent | kMsgLocal | kMsgKillSent), ""));
  // 100 bytes are less than a message header, so 4.msg is left out, as is notes.msg, whose name is
  // not a number. 3.MSG is listed in spite of its capitals.
  WriteFileBytes(folder.File("4.msg"), testing::Bytes(100, 0));
  WriteFileBytes(folder.File("notes.msg"), MsgFileBytes(MakeHeader("Joe", "Bob", "c"), ""));
  NetmailScan scan = ScanNetmailRows(*state);
  EXPECT_EQ(scan.count, 2);
  EXPECT_EQ(scan.found, 2u);
  EXPECT_FALSE(scan.truncated);
  std::map<uint16_t, uint8_t> states;
  for (int i = 0; i < scan.count; ++i) {
    // Collected by number, so the check does not depend on the sort order of the list. The
    // expected row start, four blanks and the number, fits one-digit numbers in a five-column
    // field.
    states[state->EntryStates[i].MsgNum] = state->EntryStates[i].State;
    EXPECT_EQ(state->Rows(reader::vmNetmailList)[i].substr(0, 5),
              "    " + std::to_string(state->EntryStates[i].MsgNum));
  }
  EXPECT_EQ(states, (std::map<uint16_t, uint8_t>{{2, reader::esForMe}, {3, reader::esDeleted}}));
}

// A link named N.msg is not read, so not listed: its read mark could not be
// written back without writing into the file it points to.
TEST(ScanNetmailRows, LinksAreNotListed) {
  TempDir folder;
  TempDir elsewhere;
  auto state = std::make_unique<reader::ReaderState>();
  state->Config.NetmailDir = folder.path();
  const testing::Bytes file = MsgFileBytes(MakeHeader("Joe", "Bob", "a"), "");
  WriteFileBytes(folder.File("2.msg"), file);
  // The target is a complete message, so being a link is the one thing that keeps 3.msg off the
  // list.
  WriteFileBytes(elsewhere.File("target"), file);
  std::filesystem::create_symlink(elsewhere.File("target"), folder.File("3.msg"));
  NetmailScan scan = ScanNetmailRows(*state);
  EXPECT_EQ(scan.count, 1);
  EXPECT_EQ(scan.found, 1u);
  EXPECT_EQ(state->EntryStates[0].MsgNum, 2);
}

TEST(ScanNetmailRows, MoreThanAThousandKeepsTheHighestNumbers) {
  TempDir folder;
  auto state = std::make_unique<reader::ReaderState>();
  state->Config.NetmailDir = folder.path();
  const testing::Bytes file = MsgFileBytes(MakeHeader("Joe", "Bob", "a"), "");
  // Numbers 2 to 1101 make 1100 files; keeping the highest 1000 drops 2 to 101 and leaves 102 as
  // the lowest.
  for (int n = 2; n <= 1101; ++n) WriteFileBytes(folder.File(std::to_string(n) + ".msg"), file);
  NetmailScan scan = ScanNetmailRows(*state);
  EXPECT_EQ(scan.count, 1000);
  EXPECT_EQ(scan.found, 1100u);
  EXPECT_TRUE(scan.truncated);
  uint16_t lowest = 65535;
  for (int i = 0; i < scan.count; ++i) lowest = std::min(lowest, state->EntryStates[i].MsgNum);
  EXPECT_EQ(lowest, 102);
  EXPECT_EQ(TruncatedFolderText(1100),
            "\x03The netmail folder holds 1100 messages; only the highest 1000 numbers are listed");
}

}  // namespace
}  // namespace netmail
