/*
 * Checks the three stream classes against real files in temporary folders, comparing both the
 * bytes left on disk and the exact error boxes shown. RecordStream and IndexStream report through
 * a RecordingReporter, whose texts collect in order, so the tests can also prove that nothing was
 * reported. InfoStream takes no reporter and is judged by Failed() instead. Each test builds its
 * file byte by byte, acts through the stream, and closes it before reading the file back.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "ftn/hudson/index_stream.h"
#include "ftn/hudson/info_stream.h"
#include "ftn/hudson/record_stream.h"
#include "ftn/hudson/test_support.h"

namespace hudson {
namespace {

using testing::Box;
using testing::Bytes;
using testing::ReadFileBytes;
using testing::RecordingReporter;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr std::string_view kHeaderTitle = "Stream error on MSGHDR.BBS";

// Pins the exact bytes of the box text. The other tests build their expected boxes with Box, which
// calls the same function and so could not notice a change of format.
TEST(StreamErrorText, TwoCentredLines) {
  EXPECT_EQ(StreamErrorText("Stream error on MSGTXT.BBS", -3, 0),
            "\x03Stream error on MSGTXT.BBS\r\x03[code: -3 info: 0]");
}

TEST(RecordStream, MissingFileReportsAtOpenAndAtEachUse) {
  TempDir dir;
  RecordingReporter reporter;
  RecordStream stream(reporter, std::string(kHeaderTitle), 4);
  EXPECT_FALSE(stream.Open(dir.File("MSGHDR.BBS")));
  // An assertion that stops the test, because the next lines index into the recorded boxes.
  ASSERT_EQ(reporter.texts.size(), 1u);
  EXPECT_EQ(reporter.texts[0], Box(kHeaderTitle, -2, ENOENT));
  EXPECT_EQ(reporter.kinds[0], ftn::BoxKind::kError);

  // Starts with nonzero bytes so that the zeros seen after the failed read must have come from
  // Read itself.
  uint8_t buffer[4] = {1, 2, 3, 4};
  EXPECT_FALSE(stream.Read(buffer, 1));
  EXPECT_EQ(Bytes(buffer, buffer + 4), Bytes(4, 0));
  EXPECT_FALSE(stream.Write(buffer, 1));
  EXPECT_EQ(stream.Size(), 0u);
  // One box from Open and one from each of the three later calls: an error does not silence the
  // next one. EBADF comes from using the descriptor -1.
  ASSERT_EQ(reporter.texts.size(), 4u);
  EXPECT_EQ(reporter.texts[1], Box(kHeaderTitle, -3, EBADF));
  EXPECT_EQ(reporter.texts[2], Box(kHeaderTitle, -4, EBADF));
  EXPECT_EQ(reporter.texts[3], Box(kHeaderTitle, -1, EBADF));
}

TEST(RecordStream, ReadPastTheEndGivesZerosAndTheNextReadWorks) {
  TempDir dir;
  std::string path = dir.File("F");
  WriteFileBytes(path, {1, 2, 3, 4, 5, 6, 7, 8, 9});  // two records and a partial one
  RecordingReporter reporter;
  RecordStream stream(reporter, std::string(kHeaderTitle), 4);
  ASSERT_TRUE(stream.Open(path));
  EXPECT_EQ(stream.Size(), 2u);

  uint8_t buffer[8];
  stream.Seek(1);
  EXPECT_FALSE(stream.Read(buffer, 2));  // record 2 is only one byte long
  EXPECT_EQ(Bytes(buffer, buffer + 8), Bytes(8, 0));
  // The position moves from 1 to 3 although the read failed.
  EXPECT_EQ(stream.Position(), 3u);
  ASSERT_EQ(reporter.texts.size(), 1u);
  EXPECT_EQ(reporter.texts[0], Box(kHeaderTitle, -3, 0));

  // Record 1 is complete at bytes 4 to 7, so asking for it alone succeeds and adds no box.
  stream.Seek(1);
  EXPECT_TRUE(stream.Read(buffer, 1));
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{5, 6, 7, 8}));
  EXPECT_EQ(stream.Position(), 2u);
  EXPECT_EQ(reporter.texts.size(), 1u);
}

TEST(RecordStream, WritesOverAndAtTheEndButNeverLeavesAGap) {
  TempDir dir;
  std::string path = dir.File("F");
  WriteFileBytes(path, {1, 1, 2, 2, 9});  // partial record at the end
  RecordingReporter reporter;
  RecordStream stream(reporter, std::string(kHeaderTitle), 2);
  ASSERT_TRUE(stream.Open(path));

  uint8_t a[2] = {0xA, 0xA};
  stream.Seek(0);
  EXPECT_TRUE(stream.Write(a, 1));
  uint8_t b[4] = {0xB, 0xB, 0xC, 0xC};
  // Size() is 2 here, so the write starts at byte 4, where the stray 9 lies, and two records bring
  // the file to 8 bytes.
  stream.Seek(stream.Size());  // over the partial record
  EXPECT_TRUE(stream.Write(b, 2));
  EXPECT_EQ(stream.Position(), 4u);
  // Record 6 would start at byte 12, beyond the end at 8, so the write is refused and the file
  // keeps its length.
  stream.Seek(6);
  EXPECT_FALSE(stream.Write(a, 1));
  EXPECT_EQ(reporter.texts, std::vector<std::string>{Box(kHeaderTitle, -4, 0)});
  stream.Close();
  EXPECT_EQ(ReadFileBytes(path), (Bytes{0xA, 0xA, 2, 2, 0xB, 0xB, 0xC, 0xC}));
}

// A missing file yields a default record on reading and ignores writes without creating the file.
// The failed state lasts until Close clears it.
TEST(InfoStream, MissingFileIsSilentAndStaysFailed) {
  TempDir dir;
  InfoStream stream;
  stream.Open(dir.File("MSGINFO.BBS"));
  EXPECT_TRUE(stream.Failed());
  EXPECT_EQ(stream.Read(), MessageBaseInfo{});
  MessageBaseInfo info;
  info.HighMsg = 5;
  stream.Write(info);  // skipped
  stream.Close();
  EXPECT_FALSE(stream.Failed());
  EXPECT_FALSE(std::filesystem::exists(dir.File("MSGINFO.BBS")));
}

TEST(InfoStream, ShortFileReadsAsZeroAndSkipsLaterWrites) {
  TempDir dir;
  std::string path = dir.File("MSGINFO.BBS");
  WriteFileBytes(path, {1, 0, 9, 0, 3, 0, 4, 0});  // low 1, high 9, total 3, board 1: 4
  InfoStream stream;
  stream.Open(path);
  EXPECT_FALSE(stream.Failed());
  // Half a record is not to be trusted: nothing of it is kept.
  MessageBaseInfo info = stream.Read();
  EXPECT_TRUE(stream.Failed());
  EXPECT_EQ(info, MessageBaseInfo{});
  // The changed record must not reach the file, since a write after the failed read would replace
  // real counts with mostly zeros. The file therefore keeps its 8 bytes.
  info.HighMsg = 10;
  stream.Write(info);
  stream.Close();
  EXPECT_EQ(ReadFileBytes(path).size(), 8u);
}

TEST(InfoStream, WritesTheWholeRecordAtOffsetZero) {
  TempDir dir;
  std::string path = dir.File("MSGINFO.BBS");
  WriteFileBytes(path, Bytes(406, 0));
  InfoStream stream;
  stream.Open(path);
  MessageBaseInfo info = stream.Read();
  info.HighMsg = 0x0102;
  // The last element of ActiveMsgs: three words come before the array, so it lies at 6 + 199 * 2 =
  // 404, the final word of the 406 bytes.
  info.ActiveMsgs[199] = 0x0304;
  stream.Write(info);
  // The second write must land on the first. If it continued from where that one ended, the file
  // would grow to 812 bytes.
  stream.Write(info);
  stream.Close();
  Bytes expected(406, 0);
  expected[2] = 0x02;
  expected[3] = 0x01;
  expected[404] = 0x04;
  expected[405] = 0x03;
  EXPECT_EQ(ReadFileBytes(path), expected);
}

// Builds the expected index image, 3 bytes a record. The modulo keeps the message number between 1
// and 32000, within int16_t, however many records are asked for.
Bytes IndexBytes(uint32_t records) {
  Bytes bytes;
  for (uint32_t i = 0; i < records; ++i) {
    IndexRecordBytes r = EncodeIndexRecord({static_cast<int16_t>(i % 32000 + 1), 1});
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return bytes;
}

TEST(IndexStream, LoadsWholeRecordsAndIgnoresARemainder) {
  // The counts include an empty index and values on both sides of 10 and 100. With 0 records the
  // file holds only the stray byte, and reading nothing still succeeds.
  for (uint32_t records : {0u, 1u, 9u, 10u, 99u, 100u, 237u}) {
    SCOPED_TRACE(records);
    TempDir dir;
    std::string path = dir.File("MSGIDX.BBS");
    Bytes bytes = IndexBytes(records);
    bytes.push_back(0x77);  // a partial record
    WriteFileBytes(path, bytes);
    RecordingReporter reporter;
    IndexStream stream(reporter);
    stream.Open(path);
    EXPECT_EQ(stream.Size(), records);
    Bytes memory(std::size_t{records} * 3);
    EXPECT_TRUE(stream.Read(memory, records));
    EXPECT_EQ(memory, Bytes(bytes.begin(), bytes.end() - 1));
    EXPECT_TRUE(reporter.texts.empty());
  }
}

// Size() stops at the limit while FileRecords() tells the real count. The surplus records must
// survive on disk, so the refused write may neither overwrite nor cut them.
TEST(IndexStream, TooLongFileLoadsTheFirstRecordsAndRefusesToGrow) {
  TempDir dir;
  std::string path = dir.File("MSGIDX.BBS");
  WriteFileBytes(path, IndexBytes(kMaxIndexRecords + 5));
  RecordingReporter reporter;
  IndexStream stream(reporter);
  stream.Open(path);
  EXPECT_EQ(stream.Size(), kMaxIndexRecords);
  EXPECT_EQ(stream.FileRecords(), kMaxIndexRecords + 5);
  EXPECT_TRUE(reporter.texts.empty()) << "the base names the limit, not the stream";

  uint8_t record[3] = {1, 2, 3};
  stream.Seek(kMaxIndexRecords);
  EXPECT_FALSE(stream.Write(record, 1));  // no room: nothing goes to the file either
  EXPECT_EQ(reporter.texts, std::vector<std::string>{Box("Stream error on MSGIDX.BBS", -4, 0)});
  stream.Close();
  EXPECT_EQ(ReadFileBytes(path), IndexBytes(kMaxIndexRecords + 5));
}

TEST(IndexStream, MissingFileReportsPhysicalError) {
  TempDir dir;
  RecordingReporter reporter;
  IndexStream stream(reporter);
  stream.Open(dir.File("MSGIDX.BBS"));
  EXPECT_EQ(stream.Size(), 0u);
  uint8_t record[3] = {9, 9, 9};
  EXPECT_FALSE(stream.Read(record, 1));
  EXPECT_EQ(Bytes(record, record + 3), Bytes(3, 0));
  // The open failure carries the system's error under its own title. The later read has info 0,
  // the code for running past the end, because the loaded index is simply empty.
  EXPECT_EQ(reporter.texts,
            (std::vector<std::string>{Box("Physical stream error on MSGIDX.BBS", -2, ENOENT),
                                      Box("Stream error on MSGIDX.BBS", -3, 0)}));
}

TEST(IndexStream, WritesReachMemoryAtOnceAndTheFileByClose) {
  TempDir dir;
  std::string path = dir.File("MSGIDX.BBS");
  WriteFileBytes(path, IndexBytes(3));
  RecordingReporter reporter;
  IndexStream stream(reporter);
  stream.Open(path);

  // 1000 records appended one by one: more than one 2,048-byte buffer full.
  Bytes expected = IndexBytes(3);
  for (int i = 0; i < 1000; ++i) {
    IndexRecordBytes r = EncodeIndexRecord({static_cast<int16_t>(100 + i), 7});
    // Size() must already count the record just written, or each append would overwrite the one
    // before it.
    stream.Seek(stream.Size());
    ASSERT_TRUE(stream.Write(r, 1));
    expected.insert(expected.end(), r.begin(), r.end());
  }
  // An overwrite away from the buffered run, then one in the middle of it.
  IndexRecordBytes removed = EncodeIndexRecord({-1, 1});
  stream.Seek(1);
  ASSERT_TRUE(stream.Write(removed, 1));
  // Record 1 starts at byte 3 and record 500 at byte 1500, as each record takes 3 bytes.
  std::copy(removed.begin(), removed.end(), expected.begin() + 3);
  stream.Seek(500);
  ASSERT_TRUE(stream.Write(removed, 1));
  std::copy(removed.begin(), removed.end(), expected.begin() + 1500);

  // Three original records and 1000 appended ones; the two overwrites add none. Memory is compared
  // before Close, the file only after it.
  EXPECT_EQ(stream.Size(), 1003u);
  Bytes memory(1003 * 3);
  stream.Seek(0);
  ASSERT_TRUE(stream.Read(memory, 1003));
  EXPECT_EQ(memory, expected);
  stream.Close();
  EXPECT_EQ(ReadFileBytes(path), expected);
  EXPECT_TRUE(reporter.texts.empty());
}

}  // namespace
}  // namespace hudson
