/*
 * Exercises MessageBase on real files in throwaway folders, judging it mainly by the raw bytes it
 * leaves in the five base files and by the boxes it shows. BaseFixture keeps one base open on an
 * empty folder; the later plain tests build their own folder for odd cases such as a full disk or
 * a read-only mount. A test that needs unusual file contents closes the base, edits the bytes and
 * opens it again, because Open is what loads the info record and the index into memory. The
 * recording reporter collects box texts, so an empty list means that no error was shown.
 */
#include "ftn/hudson/message_base.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ftn/hudson/test_support.h"
#include "platform/os/testing/mounts.h"

namespace hudson {
namespace {

using testing::Box;
using testing::Bytes;
using testing::MakeEmptyBase;
using testing::ReadBaseFiles;
using testing::ReadFileBytes;
using testing::RecordingReporter;
using testing::TempDir;
using testing::ToBytes;
using testing::WriteFileBytes;
using testing::WriteFileText;

// Leaves the reply links, StartBlock and NumBlocks at their defaults: a caller sets links itself,
// and the append fills in the two block fields. The two attribute bits together are the 0x60 that
// the byte comparison below expects at offset 24.
MessageHeader NewHeader(uint16_t number, uint8_t board, std::string_view subject) {
  MessageHeader h;
  h.MsgNum = number;
  h.Board = board;
  h.MsgAttr = kAttrUnmoved | kAttrLocal;
  h.PostTime.Set("09:05");
  h.PostDate.Set("03-07-95");
  h.WhoFrom.Set("Jane Doe");
  h.WhoTo.Set("All");
  h.Subject.Set(subject);
  return h;
}

// A base in a temporary folder, opened, with helpers to append messages.
class BaseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The five files must exist before Open, which does not create them.
    MakeEmptyBase(dir_);
    base_.Open(dir_.path());
  }

  // Appends a message on `board` with the next number and `body` as text.
  MessageHeader Append(uint8_t board, std::string_view body, uint16_t prev = 0, uint16_t next = 0) {
    WriteFileText(dir_.File("body.txt"), body);
    // The number comes from HighMsg, which a removal does not lower, so a number is not used
    // twice. In a base filled only through this helper, message n therefore sits in header record
    // n - 1, which the tests rely on when they pass record numbers.
    MessageHeader h = NewHeader(base_.HighestNumber() + 1, board,
                                "Subject " + std::to_string(base_.HighestNumber() + 1));
    h.PrevReply = prev;
    h.NextReply = next;
    base::Status status = base_.AppendMessage(h, dir_.File("body.txt"), "");
    EXPECT_TRUE(status.ok()) << status.message();
    return h;
  }

  // Reads the files from disk, not through base_, so it shows only what has really been written.
  // The order is info (0), index (1), to-index (2), headers (3), text (4); the tests below pick
  // files by these positions.
  std::vector<Bytes> Snapshot() const { return ReadBaseFiles(dir_.path()); }

  // The live numbers of the current board as the scan finds them.
  std::vector<uint16_t> Scan(uint8_t board) {
    base_.SetBoard(board);
    std::vector<uint16_t> numbers;
    // An all-zero header ends the scan, and 0 is not a valid message number, so MsgNum 0 is a
    // sufficient end mark. The loop body must not read headers through base_, since
    // FindNextOnBoard goes on from the stream positions the last call left.
    for (MessageHeader h = base_.FindFirstOnBoard(); h.MsgNum != 0; h = base_.FindNextOnBoard()) {
      numbers.push_back(h.MsgNum);
    }
    return numbers;
  }

  // The order of these members matters: base_ takes a reference to reporter_ when it is built, and
  // members are destroyed in reverse, so the base goes before the reporter and before the folder
  // that holds its files.
  TempDir dir_;
  RecordingReporter reporter_;
  MessageBase base_{reporter_};
};

TEST_F(BaseFixture, EmptyBase) {
  EXPECT_EQ(base_.HeaderCount(), 0);
  EXPECT_EQ(base_.HighestNumber(), 0);
  base_.SetBoard(1);
  EXPECT_EQ(base_.FindFirstOnBoard(), MessageHeader{});
  EXPECT_EQ(base_.FindNextOnBoard(), MessageHeader{});
  EXPECT_EQ(base_.FindMessage(1), -1);
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(BaseFixture, ActiveCountOutsideTheBoards) {
  Append(1, "x");
  Append(200, "y");
  // The counts exist for boards 1..200 only. Both ends are filled first, so an index that is off
  // by one would show as a wrong 0 or 1 here.
  EXPECT_EQ(base_.ActiveCount(0), 0);
  EXPECT_EQ(base_.ActiveCount(201), 0);
  EXPECT_EQ(base_.ActiveCount(-1), 0);
  EXPECT_EQ(base_.ActiveCount(1), 1);
  EXPECT_EQ(base_.ActiveCount(200), 1);
}

TEST_F(BaseFixture, AppendWritesEveryFileExactly) {
  // 254 characters, CR LF across the block boundary, then one more line.
  std::string body = std::string(254, 'a') + "\r\nend\r\n";
  MessageHeader h = Append(3, body);
  EXPECT_EQ(h.StartBlock, 0);
  EXPECT_EQ(h.NumBlocks, 2);
  EXPECT_TRUE(reporter_.texts.empty());
  base_.Close();

  // The info record is three 16-bit words followed by 200 16-bit counts: 6 + 200 * 2 = 406 bytes.
  // Board b has its count at 6 + 2 * (b - 1), so board 3 is at 10. LowMsg and TotalMsgs stay 0, as
  // an append leaves them alone.
  Bytes info(406, 0);
  info[2] = 1;      // HighMsg 1
  info[6 + 4] = 1;  // board 3: one active message
  EXPECT_EQ(ReadFileBytes(dir_.File("MSGINFO.BBS")), info);
  // An index record is the number, low byte first, then the board. It has no header position:
  // record r of the index belongs to header record r, so both files must grow together.
  EXPECT_EQ(ReadFileBytes(dir_.File("MSGIDX.BBS")), (Bytes{0x01, 0x00, 0x03}));
  // The to-index record is a length byte and room for 35 characters, and the unused room is zero.
  Bytes to_index(36, 0);
  to_index[0] = 3;
  to_index[1] = 'A';
  to_index[2] = 'l';
  to_index[3] = 'l';
  EXPECT_EQ(ReadFileBytes(dir_.File("MSGTOIDX.BBS")), to_index);

  // A text block is 256 bytes: a length byte and up to 255 characters. The 254 letters and the CR
  // fill the first block exactly, the LF after it is dropped, and "end" with its CR makes a second
  // block of length 4. Dropping the LF only inside a block would leave it at the start of the
  // second.
  Bytes text(512, 0);
  text[0] = 255;
  for (int i = 1; i <= 254; ++i) text[i] = 'a';
  text[255] = '\r';
  text[256] = 4;
  text[257] = 'e';
  text[258] = 'n';
  text[259] = 'd';
  text[260] = '\r';
  EXPECT_EQ(ReadFileBytes(dir_.File("MSGTXT.BBS")), text);

  Bytes header(187, 0);
  header[0] = 1;      // MsgNum
  header[10] = 2;     // NumBlocks (StartBlock 0)
  header[24] = 0x60;  // MsgAttr
  header[26] = 3;     // Board
  auto put = [&](std::size_t at, std::string_view s) {
    header[at] = static_cast<uint8_t>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) header[at + 1 + i] = static_cast<uint8_t>(s[i]);
  };
  // The fields lie back to back, each a length byte plus its capacity: 27 + 6 = 33, 33 + 9 = 42,
  // 42 + 36 = 78, 78 + 36 = 114, and the subject's 73 bytes end the record at 187. The recipient
  // comes before the sender.
  put(27, "09:05");
  put(33, "03-07-95");
  put(42, "All");
  put(78, "Jane Doe");
  put(114, "Subject 1");
  EXPECT_EQ(ReadFileBytes(dir_.File("MSGHDR.BBS")), header);
}

TEST_F(BaseFixture, AppendWithTwoFilesAndWithNone) {
  // Takes block 0, so that the next message has to start at 1 and a StartBlock that was merely
  // left at zero would be noticed.
  Append(1, "first");
  WriteFileText(dir_.File("kludges"), "\x01MSGID: 2:280/1 1\r\n");
  WriteFileText(dir_.File("body"), "Hello\r\n");
  WriteFileText(dir_.File("empty"), "");
  MessageHeader h = NewHeader(2, 1, "two files");
  ASSERT_TRUE(base_.AppendMessage(h, dir_.File("kludges"), dir_.File("body")).ok());
  EXPECT_EQ(h.StartBlock, 1);
  EXPECT_EQ(h.NumBlocks, 2);  // each file's text starts a block of its own
  EXPECT_EQ(base_.ReadTextBlock(h, 1).view(), "\x01MSGID: 2:280/1 1\r");
  EXPECT_EQ(base_.ReadTextBlock(h, 2).view(), "Hello\r");

  MessageHeader empty = NewHeader(3, 1, "no text");
  ASSERT_TRUE(base_.AppendMessage(empty, dir_.File("empty"), dir_.File("empty")).ok());
  // Blocks 0 to 2 are in use by now. A message without text still gets the next free block as its
  // StartBlock but takes none, so the message after it starts at 3 as well.
  EXPECT_EQ(empty.StartBlock, 3);
  EXPECT_EQ(empty.NumBlocks, 0);
  MessageHeader second_empty = NewHeader(4, 1, "second file empty");
  ASSERT_TRUE(base_.AppendMessage(second_empty, dir_.File("body"), dir_.File("empty")).ok());
  EXPECT_EQ(second_empty.StartBlock, 3);
  EXPECT_EQ(second_empty.NumBlocks, 1);
  EXPECT_EQ(base_.HeaderCount(), 4);
  EXPECT_EQ(base_.ReadHeader(3), second_empty);
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(BaseFixture, AppendFromMemoryStoresWhatTheFileWouldGive) {
  // The text mixes a bare CR with CR LF, and its run of 300 characters is longer than the 255 a
  // block holds. Both ways of appending must therefore agree on line ends and on where a block is
  // split.
  const std::string text = "\x01MSGID: 2:280/1 1\rHello\r\n" + std::string(300, 'y') + "\r";
  WriteFileText(dir_.File("body"), text);
  MessageHeader from_file = NewHeader(1, 1, "from a file");
  ASSERT_TRUE(base_.AppendMessage(from_file, dir_.File("body"), "").ok());
  MessageHeader from_memory = NewHeader(2, 1, "from memory");
  ASSERT_TRUE(
      base_
          .AppendMessageText(from_memory,
                             std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
          .ok());
  // The first message starts at block 0, so its block count is also the first free block.
  EXPECT_EQ(from_memory.StartBlock, from_file.NumBlocks);
  ASSERT_EQ(from_memory.NumBlocks, from_file.NumBlocks);
  for (uint16_t b = 1; b <= from_file.NumBlocks; ++b) {
    EXPECT_EQ(base_.ReadTextBlock(from_memory, b), base_.ReadTextBlock(from_file, b));
  }
  EXPECT_EQ(base_.ReadHeader(1), from_memory);
  EXPECT_EQ(base_.HighestNumber(), 2);

  MessageHeader no_board = NewHeader(3, 0, "refused");
  EXPECT_FALSE(base_.AppendMessageText(no_board, {}).ok());
  EXPECT_EQ(base_.HighestNumber(), 2);
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(BaseFixture, RefusedAppendsWriteNothing) {
  Append(1, "one");
  // Each row is refused by a rule on the number, the board or the text file. The first row breaks
  // two at once, since 32768 is itself above the highest number allowed.
  struct Case {
    const char* name;
    uint16_t high;  // HighMsg set in the file before the attempt
    uint16_t number;
    uint8_t board;
    std::string file;
  } cases[] = {
      {"HighMsg already 32767", 32767, 32768, 1, "body"},
      {"number above 32767", 5, 40000, 1, "body"},
      {"number 0", 5, 0, 1, "body"},
      {"board 0", 5, 6, 0, "body"},
      {"board 201", 5, 6, 201, "body"},
      {"text file missing", 5, 6, 1, "no-such-file"},
  };
  WriteFileText(dir_.File("body"), "text\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // HighMsg is kept in memory while the base is open, so the edit of the file counts only after
    // a close and a new Open. The value goes in low byte first: 32767 becomes FF 7F.
    base_.Close();
    Bytes info = ReadFileBytes(dir_.File("MSGINFO.BBS"));
    info[2] = static_cast<uint8_t>(c.high);
    info[3] = static_cast<uint8_t>(c.high >> 8);
    WriteFileBytes(dir_.File("MSGINFO.BBS"), info);
    base_.Open(dir_.path());
    // Taken after HighMsg was changed, so the comparison covers only what the refused append did.
    std::vector<Bytes> before = Snapshot();
    MessageHeader h = NewHeader(c.number, c.board, "refused");
    EXPECT_FALSE(base_.AppendMessage(h, dir_.File(c.file), "").ok());
    base_.Close();
    EXPECT_EQ(Snapshot(), before);
    // Leaves the base open again, as the next round begins with a Close.
    base_.Open(dir_.path());
  }
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(BaseFixture, AppendRefusedWhenTheInfoFileCannotBeWritten) {
  base_.Close();
  WriteFileBytes(dir_.File("MSGINFO.BBS"), Bytes(10, 0));  // short: the info stream fails
  base_.Open(dir_.path());
  WriteFileText(dir_.File("body"), "x");
  MessageHeader h = NewHeader(1, 1, "s");
  EXPECT_FALSE(base_.AppendMessage(h, dir_.File("body"), "").ok());
  EXPECT_EQ(base_.HeaderCount(), 0);
  EXPECT_TRUE(reporter_.texts.empty());  // the info stream reports nothing
}

TEST_F(BaseFixture, ScanFollowsTheBoardInFileOrder) {
  Append(1, "a");          // 1
  Append(2, "b");          // 2
  Append(1, "c");          // 3
  Append(1, "d");          // 4
  Append(2, "e");          // 5
  Append(1, "f");          // 6, the last index record
  base_.RemoveMessage(2);  // number 3
  // Board 1 is scanned last on purpose: the check after it calls FindNextOnBoard once more and
  // needs the board and the stream positions of that scan.
  EXPECT_EQ(Scan(2), (std::vector<uint16_t>{2, 5}));
  EXPECT_TRUE(Scan(3).empty());
  EXPECT_EQ(Scan(1), (std::vector<uint16_t>{1, 4, 6}));
  // Board 1 ends with the file's last record: the scan stays at the end.
  EXPECT_EQ(base_.FindNextOnBoard(), MessageHeader{});
  // Reading header record 5, the last of six, left the header stream at 6. A search that finds
  // nothing must not move it, because FindNextOnBoard takes this position as the number of the
  // next index record.
  EXPECT_EQ(base_.HeaderPosition(), 6);
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(BaseFixture, RemoveAtCountZeroAndWhatStays) {
  Append(5, "body one\r\n");
  Append(5, "body two\r\n");
  base_.Close();
  // A tosser's LowMsg and TotalMsgs; board 5's count already at zero.
  Bytes info = ReadFileBytes(dir_.File("MSGINFO.BBS"));
  // LowMsg is at offset 0 and TotalMsgs at 4. Board 5's count is at 6 + 2 * 4 = 14 and was 2 after
  // the two appends; setting it to 0 makes it disagree with the live messages.
  info[0] = 7;
  info[4] = 9;
  info[6 + 8] = 0;
  WriteFileBytes(dir_.File("MSGINFO.BBS"), info);
  base_.Open(dir_.path());
  std::vector<Bytes> before = Snapshot();

  // The count is unsigned, so lowering it from 0 would wrap to 65535.
  base_.RemoveMessage(0);
  base_.Close();
  std::vector<Bytes> after = Snapshot();
  EXPECT_EQ(after[0], before[0]);  // count stayed 0; LowMsg, TotalMsgs untouched
  // Only the number becomes -1, stored as FF FF; the board byte of the record stays.
  Bytes index = before[1];
  index[0] = 0xFF;
  index[1] = 0xFF;
  EXPECT_EQ(after[1], index);
  EXPECT_EQ(after[2], before[2]);  // to-index record kept
  Bytes headers = before[3];
  headers[24] |= kAttrDeleted;
  EXPECT_EQ(after[3], headers);
  EXPECT_EQ(after[4], before[4]);  // text kept

  base_.Open(dir_.path());
  Append(5, "three");
  base_.RemoveMessage(1);
  // The append raised the count from 0 to 1 and this removal took it back to 0, although message 3
  // is still live: the count is adjusted by one, not worked out anew from the index.
  EXPECT_EQ(base_.ActiveCount(5), 0);
  EXPECT_EQ(base_.Info().LowMsg, 7);
  EXPECT_EQ(base_.Info().TotalMsgs, 9);
  base_.Close();
  std::vector<Bytes> last = Snapshot();
  // Three records in each file, two of them removed: a removal marks records and does not shorten
  // a file, so record numbers stay valid.
  EXPECT_EQ(last[1].size(), 9u);
  EXPECT_EQ(last[2].size(), 3 * 36u);
  EXPECT_EQ(last[3].size(), 3 * 187u);
  EXPECT_TRUE(reporter_.texts.empty());
}

// What a change wrote must be in the files when it returns, not in a buffer
// that only the close (or the next change) writes: a tosser or a check that
// runs meanwhile, or a reader killed right after, sees the same base.
TEST_F(BaseFixture, EveryChangeIsInTheFilesWhenItReturns) {
  struct Case {
    const char* name;
    std::vector<uint16_t> removed;  // header records, in this order
    std::vector<int16_t> index_numbers;
  };
  const Case cases[] = {
      {"one removal", {1}, {1, -1, 3, 4}},
      {"two removals side by side", {1, 2}, {1, -1, -1, 4}},
      {"removals apart, the later one first", {3, 0}, {-1, 2, 3, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base_.Close();
    // Starts each case from empty files, so the numbers are 1 to 4 again and record r holds number
    // r + 1.
    MakeEmptyBase(dir_);
    base_.Open(dir_.path());
    for (int i = 0; i < 4; ++i) Append(2, "text\r\n");
    for (uint16_t record : c.removed) base_.RemoveMessage(record);
    // Taken while the base is still open, so a change left in a write buffer would be absent here
    // and would turn up in the comparison after Close.
    const std::vector<Bytes> open = Snapshot();
    std::vector<int16_t> numbers;
    for (std::size_t r = 0; r + 3 <= open[1].size(); r += 3) {
      // The cast to a signed 16-bit value turns a stored FF FF into -1, the mark of a removed
      // record.
      numbers.push_back(static_cast<int16_t>(open[1][r] | (open[1][r + 1] << 8)));
    }
    EXPECT_EQ(numbers, c.index_numbers);
    // Closing writes nothing more.
    base_.Close();
    EXPECT_EQ(Snapshot(), open);
    base_.Open(dir_.path());
  }
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(BaseFixture, RemoveJoinsReplyLinks) {
  Append(1, "a", 0, 2);  // 1 -> 2
  Append(1, "b", 1, 3);  // 2, answered by 3
  Append(1, "c", 2, 0);  // 3
  // The links hold message numbers, while RemoveMessage takes a header record. Record 1 is message
  // 2, which has 1 before it and 3 after it, so message 1 must now point on to 3 and message 3
  // back to 1.
  base_.RemoveMessage(1);
  EXPECT_EQ(base_.ReadHeader(0).NextReply, 3);
  EXPECT_EQ(base_.ReadHeader(2).PrevReply, 1);
  EXPECT_EQ(base_.ReadHeader(1).PrevReply, 1);  // the removed header keeps its links
  EXPECT_EQ(base_.ReadHeader(1).NextReply, 3);
  EXPECT_TRUE(reporter_.texts.empty());
}

TEST_F(BaseFixture, RemoveWithAMissingNeighbourChangesOnlyTheOther) {
  Append(1, "a");         // 1
  Append(1, "b", 40, 3);  // 2 names 40, which is not in the base
  Append(1, "c", 2, 0);   // 3
  base_.Close();
  std::vector<Bytes> before = Snapshot();
  base_.Open(dir_.path());
  base_.RemoveMessage(1);
  base_.Close();
  std::vector<Bytes> after = Snapshot();

  // Each expected change is made on a copy of the old bytes, so any other byte that changed makes
  // the comparison fail. Message 3 takes over the link to 40 just as it stood, even though no such
  // message exists.
  Bytes headers = before[3];
  headers[187 + 24] |= kAttrDeleted;  // its own header
  headers[2 * 187 + 2] = 40;          // message 3 now answers 40
  EXPECT_EQ(after[3], headers);
  Bytes index = before[1];
  index[3] = 0xFF;
  index[4] = 0xFF;
  EXPECT_EQ(after[1], index);
  Bytes info = before[0];
  info[6] = 2;  // board 1: 3 -> 2
  EXPECT_EQ(after[0], info);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(after[4], before[4]);
}

TEST_F(BaseFixture, RemoveOfARecordBeyondTheFileWritesNothing) {
  Append(1, "a");
  base_.Close();
  std::vector<Bytes> before = Snapshot();
  base_.Open(dir_.path());
  // The only message is record 0, so record 1 lies just past the end. The header read fails with
  // code -3 and system error 0, as reading past the end is no system error, and the removal goes
  // no further: index and counts stay as they were.
  base_.RemoveMessage(1);
  base_.Close();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(reporter_.texts, std::vector<std::string>{Box("Stream error on MSGHDR.BBS", -3, 0)});
}

// Writes MSGIDX.BBS holding `numbers` (-1 for removed records) on board 1.
void WriteIndex(const TempDir& dir, const std::vector<int16_t>& numbers) {
  Bytes bytes;
  for (int16_t n : numbers) {
    // Only the index gets records and the header file stays empty. FindMessage must then answer
    // from the index alone, since a header read would show a box.
    IndexRecordBytes r = EncodeIndexRecord({n, 1});
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  WriteFileBytes(dir.File("MSGIDX.BBS"), bytes);
}

TEST(FindMessage, Cases) {
  // Numbers 1..20 are at records 0..19, the removed run at 20..49 and 51..80 at 50..79, so a live
  // number n is at record n - 1. The run is long enough for a search by halves to land among
  // records that give no hint which way to go.
  std::vector<int16_t> with_run;  // 1..20, then 30 removed records, then 51..80
  for (int16_t n = 1; n <= 20; ++n) with_run.push_back(n);
  for (int i = 0; i < 30; ++i) with_run.push_back(-1);
  for (int16_t n = 51; n <= 80; ++n) with_run.push_back(n);
  // With no order to rely on, a search that trusts rising numbers can miss an entry: 1 is at
  // record 3, behind 5, 3 and 9.
  std::vector<int16_t> out_of_order = {5, 3, 9, 1, 200, 7};

  struct Case {
    const char* name;
    std::vector<int16_t> index;
    uint16_t number;
    int32_t expected;
  } cases[] = {
      {"one record, found", {4}, 4, 0},
      {"one record, missing", {4}, 5, -1},
      {"two records", {1, 2}, 1, 0},
      {"just after the removed run", with_run, 51, 50},
      {"just before the removed run", with_run, 20, 19},
      {"last record", with_run, 80, 79},
      {"past the last number", with_run, 81, -1},
      {"far past the last number", with_run, 32767, -1},
      {"removed number itself", with_run, 35, -1},
      {"65535 never matches -1", with_run, 65535, -1},
      {"out of order", out_of_order, 1, 3},
      {"out of order, high", out_of_order, 200, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing::MakeEmptyBase(dir);
    WriteIndex(dir, c.index);
    RecordingReporter reporter;
    MessageBase base(reporter);
    base.Open(dir.path());
    // The number is unsigned but the index stores it signed: 65535 has the same 16 bits as -1, so
    // a plain comparison would match the first removed record instead of giving -1.
    EXPECT_EQ(base.FindMessage(c.number), c.expected);
    EXPECT_TRUE(reporter.texts.empty());
  }
}

TEST(FindMessage, FindsEveryLiveNumberOfBasesOfManySizes) {
  for (int size = 1; size <= 70; ++size) {
    TempDir dir;
    testing::MakeEmptyBase(dir);
    std::vector<int16_t> numbers;
    // Live numbers are the odd ones, 2 * i + 1, and records 3, 10, 17 and so on are removed. Every
    // even number is therefore absent, which lets the loop below ask for a gap right after each
    // live number.
    for (int i = 0; i < size; ++i)
      numbers.push_back(i % 7 == 3 ? -1 : static_cast<int16_t>(2 * i + 1));
    WriteIndex(dir, numbers);
    RecordingReporter reporter;
    MessageBase base(reporter);
    base.Open(dir.path());
    for (int i = 0; i < size; ++i) {
      if (numbers[i] == -1) continue;
      ASSERT_EQ(base.FindMessage(static_cast<uint16_t>(numbers[i])), i) << "size " << size;
      ASSERT_EQ(base.FindMessage(static_cast<uint16_t>(numbers[i] + 1)), -1) << "size " << size;
    }
    EXPECT_TRUE(reporter.texts.empty());
  }
}

TEST(MessageBaseAppend, RefusedWhenTheIndexIsFull) {
  // Covers an index that is exactly full and one already longer than the memory copy. The longer
  // file must also keep its length, 16390 * 3 = 49170 bytes, and not be cut to the part that was
  // loaded.
  for (uint32_t records : {kMaxIndexRecords, kMaxIndexRecords + 6}) {
    SCOPED_TRACE(records);
    TempDir dir;
    testing::MakeEmptyBase(dir);
    WriteIndex(dir, std::vector<int16_t>(records, 1));
    WriteFileText(dir.File("body"), "x");
    RecordingReporter reporter;
    MessageBase base(reporter);
    base.Open(dir.path());
    MessageHeader h = NewHeader(2, 1, "one too many");
    base::Status status = base.AppendMessage(h, dir.File("body"), "");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "The message index is full.");
    base.Close();
    EXPECT_EQ(ReadFileBytes(dir.File("MSGIDX.BBS")).size(), records * 3);
    EXPECT_EQ(ReadFileBytes(dir.File("MSGHDR.BBS")).size(), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("MSGINFO.BBS")), Bytes(406, 0));
    // Only the too-long file is reported, once, at open.
    EXPECT_EQ(reporter.texts.size(), records > kMaxIndexRecords ? 1u : 0u);
  }
}

TEST(MessageBaseOpen, TooLongIndexIsNamedOnceAndCountsOnlyWhatWasLoaded) {
  TempDir dir;
  testing::MakeEmptyBase(dir);
  // 16384 + 616 = 17000, the size the box names. The header file gets as many records, so that
  // HeaderCount gives the whole file while ListableHeaderCount stops at the part the index covers.
  const uint32_t records = kMaxIndexRecords + 616;
  WriteIndex(dir, std::vector<int16_t>(records, 1));
  WriteFileBytes(dir.File("MSGHDR.BBS"), Bytes(std::size_t{records} * kMessageHeaderSize, 0));
  RecordingReporter reporter;
  MessageBase base(reporter);
  base.Open(dir.path());
  EXPECT_EQ(reporter.kinds, std::vector<ftn::BoxKind>{ftn::BoxKind::kWarning});
  EXPECT_EQ(reporter.texts,
            std::vector<std::string>{
                "\x03MSGIDX.BBS holds 17000 records;\r\x03only the first 16384 are read."});
  EXPECT_EQ(base.HeaderCount(), records);
  EXPECT_EQ(base.ListableHeaderCount(), kMaxIndexRecords);
  // Reopened (after an external program): the user knows already.
  base.Open(dir.path());
  EXPECT_EQ(reporter.texts.size(), 1u);
}

TEST(MessageBaseOpen, ReadOnlyBaseReadsSaysSoOnceAndWritesNothing) {
  TempDir dir;
  {
    testing::MakeEmptyBase(dir);
    RecordingReporter reporter;
    MessageBase writable(reporter);
    writable.Open(dir.path());
    WriteFileText(dir.File("body"), "Hello.");
    for (uint16_t n = 1; n <= 2; ++n) {
      MessageHeader h = NewHeader(n, 1, "s");
      ASSERT_TRUE(writable.AppendMessage(h, dir.File("body"), "").ok());
    }
  }
  // A second, read-only way to the same folder. The base is opened through the view, while the
  // snapshots and the body file go through the writable path, so a refused append cannot be put
  // down to an unreadable text file.
  os::testing::ReadOnlyView view(dir.path());
  if (!view.ok()) GTEST_SKIP() << "needs the right to mount a read-only view";
  const std::vector<Bytes> before = ReadBaseFiles(dir.path());

  RecordingReporter reporter;
  MessageBase base(reporter);
  base.Open(view.path());
  EXPECT_TRUE(base.ReadOnly());
  EXPECT_EQ(reporter.texts, std::vector<std::string>{"\x03The message base is read-only:\r\x03"
                                                     "changes cannot be saved."});
  base.SetBoard(1);
  EXPECT_EQ(base.FindFirstOnBoard().MsgNum, 1);
  EXPECT_EQ(base.ReadTextBlock(base.ReadHeader(1), 1).str(), "Hello.");

  MessageHeader marked = base.ReadHeader(0);
  marked.MsgAttr |= kAttrReceived;
  base.WriteHeader(0, marked);
  base.RemoveMessage(1);
  MessageHeader h = NewHeader(3, 1, "s");
  base::Status appended = base.AppendMessage(h, dir.File("body"), "");
  EXPECT_FALSE(appended.ok());
  EXPECT_EQ(appended.message(), "The message base is read-only: the message is not saved.");
  // The second Open finds the same condition, so the box is not shown again.
  base.Open(view.path());
  base.Close();
  EXPECT_EQ(reporter.texts.size(), 1u) << "no further boxes";
  EXPECT_EQ(ReadBaseFiles(dir.path()), before);
}

// A base on a file system that fills up while a message is appended. tmpfs
// gives space in pages, so a file runs out when its last page is full: the
// number of messages already there and the free pages decide which write is
// the first to fail. Whatever fails, the five files are as they were, and
// the base takes a message again once there is room.
TEST(MessageBaseAppend, FullDiskLeavesTheBaseAsItWas) {
  struct Case {
    const char* failing;
    const char* file;  // named by the first box
    int messages;      // of one block each, before the disk fills
    std::size_t blocks;
    std::size_t free_pages;
    std::size_t stray_header_bytes = 0;  // a partial record at the end, left alone
  };
  // The append writes text before the header and the header before the to-index record. 21 headers
  // take 3927 bytes, and one more makes 4114, past a 4096-byte page; 113 to-index records take
  // 4068, and one more makes 4104. In those rows the text still fits: 21 blocks plus 5 are 6656
  // bytes, within its two pages, while 21 plus 20 need a third, the one free page.
  const Case cases[] = {
      {"text blocks", "MSGTXT.BBS", 1, 100, 2},
      {"text blocks, a partial header record after the last", "MSGTXT.BBS", 1, 100, 2, 50},
      {"header (its last page is full)", "MSGHDR.BBS", 21, 5, 0},
      {"header after text took the last free page", "MSGHDR.BBS", 21, 20, 1},
      {"to-index record", "MSGTOIDX.BBS", 113, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    os::testing::SmallFileSystem disk(1024 * 1024);
    if (!disk.ok()) GTEST_SKIP() << "needs the right to mount a tmpfs";
    const std::string dir = disk.path();
    testing::MakeEmptyBase(dir);
    // The text files are kept off the small disk, so they use none of its pages.
    TempDir texts;
    WriteFileText(texts.File("small"), "Hi.");
    // 255 characters fill a block completely, so the text gives exactly the wanted number of
    // blocks.
    WriteFileText(texts.File("large"), std::string(255 * c.blocks, 'x'));
    RecordingReporter reporter;
    MessageBase base(reporter);
    base.Open(dir);
    for (int n = 1; n <= c.messages; ++n) {
      MessageHeader h = NewHeader(static_cast<uint16_t>(n), 1, "seed");
      ASSERT_TRUE(base.AppendMessage(h, texts.File("small"), "").ok());
    }
    if (c.stray_header_bytes > 0) {
      Bytes headers = ReadFileBytes(dir + "/MSGHDR.BBS");
      // The undo has to cut the header file back to its old size in bytes. Rounding to whole
      // records would lose these 50 bytes and the snapshots would differ.
      headers.resize(headers.size() + c.stray_header_bytes, 0x5A);
      WriteFileBytes(dir + "/MSGHDR.BBS", headers);
    }
    ASSERT_TRUE(disk.Fill(c.free_pages * 4096));
    const std::vector<Bytes> before = ReadBaseFiles(dir);

    const uint16_t next_number = static_cast<uint16_t>(c.messages + 1);
    MessageHeader large = NewHeader(next_number, 1, "large");
    base::Status status = base.AppendMessage(large, texts.File("large"), "");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "The message could not be written; the base is as it was.");
    ASSERT_FALSE(reporter.texts.empty());
    // Code -4 goes with a failed write, as -3 does with a failed read and -2 with a failed open.
    // Only the first box is compared, since it names the file that ran out.
    EXPECT_EQ(reporter.texts[0], Box(std::string("Stream error on ") + c.file, -4, ENOSPC));
    EXPECT_EQ(ReadBaseFiles(dir), before);
    EXPECT_EQ(base.HighestNumber(), c.messages);
    EXPECT_EQ(base.ActiveCount(1), c.messages);

    // Gives the disk its room back. The same number is then used again, which works only if the
    // failed append left HighMsg alone.
    std::filesystem::remove(dir + "/.filler");
    MessageHeader next = NewHeader(next_number, 1, "next");
    ASSERT_TRUE(base.AppendMessage(next, texts.File("small"), "").ok());
    // Each earlier message has one block, so the next free block equals their count; blocks left
    // from the failed append would push it higher. In the row with the partial record, the header
    // must also be found at record 1, that is at byte 187 and not after the 50 stray bytes.
    EXPECT_EQ(base.ReadHeader(next_number - 1).StartBlock, c.messages)
        << "the text file was cut back";
    EXPECT_EQ(base.FindMessage(next_number), c.messages);
    base.Close();
  }
}

TEST(MessageBaseOpen, MissingFilesAreReportedWithCodeMinus2) {
  TempDir dir;
  testing::MakeEmptyBase(dir);
  std::filesystem::remove(dir.File("MSGHDR.BBS"));
  std::filesystem::remove(dir.File("MSGINFO.BBS"));
  RecordingReporter reporter;
  MessageBase base(reporter);
  base.Open(dir.path());
  // MSGINFO.BBS is silent; the record is zero.
  EXPECT_EQ(reporter.texts, std::vector<std::string>{Box("Stream error on MSGHDR.BBS", -2, 2)});
  EXPECT_EQ(base.Info(), MessageBaseInfo{});
  (void)base.ReadHeader(0);
  EXPECT_EQ(reporter.texts.size(), 2u);
  // Reading from a file that was never opened is a failed read (-3) with the system's bad
  // descriptor error, and the caller still gets a header back.
  EXPECT_EQ(reporter.texts[1], Box("Stream error on MSGHDR.BBS", -3, EBADF));
  MessageHeader h = NewHeader(1, 1, "s");
  EXPECT_FALSE(base.AppendMessage(h, "", "").ok());
  base.Close();
  EXPECT_FALSE(std::filesystem::exists(dir.File("MSGHDR.BBS")));  // never created
}

TEST(MessageBaseOpen, FindsFilesInAnyLetterCase) {
  TempDir dir;
  WriteFileBytes(dir.File("msginfo.bbs"), Bytes(406, 0));
  for (const char* name : {"MsgIdx.Bbs", "msgtoidx.bbs", "msghdr.BBS", "MSGTXT.bbs"}) {
    WriteFileBytes(dir.File(name), {});
  }
  RecordingReporter reporter;
  MessageBase base(reporter);
  // The trailing slash checks that a directory name may end in one.
  base.Open(dir.path() + "/");
  WriteFileText(dir.File("body"), "hi");
  MessageHeader h = NewHeader(1, 1, "s");
  EXPECT_TRUE(base.AppendMessage(h, dir.File("body"), "").ok());
  base.Close();
  EXPECT_TRUE(reporter.texts.empty());
  EXPECT_EQ(ReadFileBytes(dir.File("MsgIdx.Bbs")), (Bytes{1, 0, 1}));
  EXPECT_EQ(ReadFileBytes(dir.File("MSGTXT.bbs")).size(), 256u);
}

TEST_F(BaseFixture, TextBeyondTheFileGivesOneErrorAndNoMoreText) {
  Append(1, "only block");
  MessageHeader h = base_.ReadHeader(0);
  h.NumBlocks = 5000;  // damaged: the file has one block
  EXPECT_EQ(base_.ReadTextBlock(h, 1).view(), "only block");
  for (uint16_t i = 2; i <= 5000; ++i) EXPECT_EQ(base_.ReadTextBlock(h, i).length, 0);
  EXPECT_EQ(reporter_.texts, std::vector<std::string>{Box("Stream error on MSGTXT.BBS", -3, 0)});
  // A changed StartBlock or NumBlocks counts as another message for the once-only box, so a second
  // one appears. The record asked for is 65535 + 65535 - 1 = 131069; in 16 bits it would wrap to
  // 65533.
  h.StartBlock = 65535;
  h.NumBlocks = 65535;
  EXPECT_EQ(base_.ReadTextBlock(h, 65535).length, 0);  // record 131069: beyond, no wrap
  EXPECT_EQ(reporter_.texts.size(), 2u);
}

TEST_F(BaseFixture, HeaderWrittenBackKeepsEveryByte) {
  Append(1, "x");
  base_.Close();
  Bytes headers = ReadFileBytes(dir_.File("MSGHDR.BBS"));
  // WhoTo starts at 42 with its length 3 and "All" in 43..45, so byte 52 is outside the text. The
  // subject's length byte of 200 is read as the field's 72 characters, yet the write must put back
  // 200 and the stray byte unchanged.
  headers[42 + 10] = 0xEE;  // garbage after WhoTo
  headers[114] = 200;       // subject length beyond its capacity
  WriteFileBytes(dir_.File("MSGHDR.BBS"), headers);
  base_.Open(dir_.path());
  MessageHeader h = base_.ReadHeader(0);
  EXPECT_EQ(h.Subject.view().size(), 72u);
  h.MsgAttr |= kAttrReceived;
  base_.WriteHeader(0, h);
  base_.Close();
  headers[24] |= kAttrReceived;
  EXPECT_EQ(ReadFileBytes(dir_.File("MSGHDR.BBS")), headers);
}

TEST(RealBase, ReadsTheBbsBase) {
  std::string dir = std::string(ZOLT_SHARED_TESTDATA) + "/hudson/proboard-2.2";
  if (!std::filesystem::exists(dir + "/MSGHDR.BBS")) GTEST_SKIP() << "no test data at " << dir;
  RecordingReporter reporter;
  MessageBase base(reporter);
  base.Open(dir);
  EXPECT_EQ(base.Info().LowMsg, 0);
  EXPECT_EQ(base.HighestNumber(), 1);
  EXPECT_EQ(base.Info().TotalMsgs, 1);
  EXPECT_EQ(base.ActiveCount(1), 1);
  EXPECT_EQ(base.ActiveCount(2), 0);
  EXPECT_EQ(base.HeaderCount(), 1);
  base.SetBoard(1);
  MessageHeader h = base.FindFirstOnBoard();
  EXPECT_EQ(h.MsgNum, 1);
  EXPECT_EQ(h.MsgAttr, kAttrLocal);
  EXPECT_EQ(h.Board, 1);
  EXPECT_EQ(h.PostTime.view(), "16:56");
  EXPECT_EQ(h.PostDate.view(), "07-31-99");
  EXPECT_EQ(h.WhoTo.view(), "All");
  EXPECT_EQ(h.WhoFrom.view(), "Blah");
  EXPECT_EQ(h.Subject.view(), "Test");
  EXPECT_EQ(h.StartBlock, 0);
  EXPECT_EQ(h.NumBlocks, 1);
  TextBlock block = base.ReadTextBlock(h, 1);
  EXPECT_EQ(block.length, 105);
  EXPECT_EQ(block.view().substr(0, 5), "\x01PID:");
  // Here a line ends in CR LF inside the block: reading hands back the stored bytes, and only an
  // append drops the LF.
  EXPECT_NE(block.view().find("this is a test\r\n"), std::string_view::npos);
  EXPECT_EQ(base.FindNextOnBoard(), MessageHeader{});
  EXPECT_EQ(base.FindMessage(1), 0);
  EXPECT_EQ(base.FindMessage(2), -1);
  // Every byte survives a read and write back, garbage included.
  Bytes raw = ReadFileBytes(dir + "/MSGHDR.BBS");
  // Compares with the first 187 bytes of the file, which are header record 0. The encoding is
  // checked in memory, so the shared test data is not written to.
  EXPECT_EQ(EncodeMessageHeader(h), (MessageHeaderBytes{[&] {
              MessageHeaderBytes b{};
              std::copy(raw.begin(), raw.begin() + 187, b.begin());
              return b;
            }()}));
  base.Close();
  EXPECT_TRUE(reporter.texts.empty());
}

}  // namespace
}  // namespace hudson
