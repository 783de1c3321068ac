/*
 * Runs the five files of a message base as one store. The index, to-index and header files are
 * matched by record number: a search finds record r in the index and then reads header r, whose
 * StartBlock and NumBlocks lead to the text. The info record is kept in memory and written back
 * when a message is added or removed. The streams keep their positions between calls, and stepping
 * through a board depends on them. Removing marks a message and relinks its neighbours in the
 * reply chain; appending writes to all five files or undoes what it wrote.
 */
#include "ftn/hudson/message_base.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "ftn/hudson/text_blocks.h"
#include "platform/os/file_lookup.h"

namespace hudson {
namespace {

// Blocks a header's 16-bit StartBlock can address.
constexpr uint32_t kMaxTextBlocks = 65536;

// The whole of a text file, or the errno of the failed open or read.
int ReadWholeFile(std::string_view name, std::vector<uint8_t>* data) {
  // Cleared first because AppendMessage reuses one vector for both files; the second text would
  // otherwise follow the first.
  data->clear();
  // An empty name counts as an empty file, so a caller with a single text can leave the other name
  // empty.
  if (name.empty()) return 0;
  std::string path(name);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  uint8_t chunk[8192];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      // A signal interrupted the read before it brought data; the same read is simply tried again.
      if (errno == EINTR) continue;
      // Saved before the close, which may change errno.
      int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    data->insert(data->end(), chunk, chunk + n);
  }
  ::close(fd);
  return 0;
}

}  // namespace

MessageBase::MessageBase(ftn::Reporter& reporter)
    : reporter_(reporter),
      index_(reporter),
      to_index_(reporter, "Stream error on MSGTOIDX.BBS", kToIndexRecordSize),
      headers_(reporter, "Stream error on MSGHDR.BBS", kMessageHeaderSize),
      text_(reporter, "Stream error on MSGTXT.BBS", kTextBlockSize) {}

MessageBase::~MessageBase() { Close(); }

void MessageBase::Open(std::string_view directory) {
  if (open_) Close();
  info_stream_.Open(os::FindFile(directory, "MSGINFO.BBS"));
  index_.Open(os::FindFile(directory, "MSGIDX.BBS"));
  (void)to_index_.Open(os::FindFile(directory, "MSGTOIDX.BBS"));
  (void)headers_.Open(os::FindFile(directory, "MSGHDR.BBS"));
  (void)text_.Open(os::FindFile(directory, "MSGTXT.BBS"));
  info_ = info_stream_.Read();
  text_overrun_.reset();
  // Set even if some of the files did not open, so what is there can still be read; CheckAppend
  // asks each stream before a message is added.
  open_ = true;
  ReportConditions();
}

// Each warning is given once for as long as its condition lasts. Close leaves the two "reported"
// flags alone, so reopening the same read-only base stays quiet, while an Open that finds the
// condition gone arms the warning again.
void MessageBase::ReportConditions() {
  read_only_ = info_stream_.ReadOnly() || index_.ReadOnly() || to_index_.ReadOnly() ||
               headers_.ReadOnly() || text_.ReadOnly();
  if (read_only_ && !read_only_reported_) {
    reporter_.Warning(std::string(1, ftn::kCentre) + "The message base is read-only:\r" +
                      ftn::kCentre + "changes cannot be saved.");
  }
  read_only_reported_ = read_only_;

  const bool cut = index_.FileRecords() > kMaxIndexRecords;
  if (cut && !index_cut_reported_) {
    reporter_.Warning(std::string(1, ftn::kCentre) + "MSGIDX.BBS holds " +
                      std::to_string(index_.FileRecords()) + " records;\r" + ftn::kCentre +
                      "only the first " + std::to_string(kMaxIndexRecords) + " are read.");
  }
  index_cut_reported_ = cut;
}

void MessageBase::Close() {
  if (!open_) return;
  info_stream_.Close();
  index_.Close();
  to_index_.Close();
  headers_.Close();
  text_.Close();
  // Zeroed so that ActiveCount gives 0 for all boards while the base is closed.
  info_ = MessageBaseInfo{};
  text_overrun_.reset();
  open_ = false;
}

uint16_t MessageBase::ActiveCount(int board) const {
  if (board < 1 || board > kBoardCount) return 0;
  return info_.ActiveMsgs[board - 1];
}

uint64_t MessageBase::ReadCalls() const {
  return info_stream_.ReadCalls() + index_.ReadCalls() + to_index_.ReadCalls() +
         headers_.ReadCalls() + text_.ReadCalls();
}

uint16_t MessageBase::HeaderCount() {
  // Held at the top of the range instead of being cut to 16 bits: 70000 headers give 65535, where
  // a plain cast would give 4464.
  return static_cast<uint16_t>(std::min<uint32_t>(headers_.Size(), UINT16_MAX));
}

// When the index was too long to load whole, headers past its loaded records have no index record
// in memory, so they are left out: 20000 headers then count as 16384.
uint16_t MessageBase::ListableHeaderCount() {
  const uint16_t count = HeaderCount();
  if (index_.FileRecords() <= kMaxIndexRecords) return count;
  return static_cast<uint16_t>(std::min<uint32_t>(count, kMaxIndexRecords));
}

uint16_t MessageBase::HeaderPosition() {
  return static_cast<uint16_t>(std::min<uint32_t>(headers_.Position(), UINT16_MAX));
}

// Keeps a failed read apart from a header full of zeros. Code that changes a header and writes it
// back needs this form; ReadHeader turns a failure into a default header, and writing that back
// would wipe the record.
std::optional<MessageHeader> MessageBase::TryReadHeader(uint16_t record) {
  MessageHeaderBytes bytes{};
  headers_.Seek(record);
  if (!headers_.Read(bytes, 1)) return std::nullopt;
  return DecodeMessageHeader(bytes);
}

MessageHeader MessageBase::ReadHeader(uint16_t record) {
  return TryReadHeader(record).value_or(MessageHeader{});
}

void MessageBase::WriteHeader(uint16_t record, const MessageHeader& header) {
  if (read_only_) return;
  headers_.Seek(record);
  (void)headers_.Write(EncodeMessageHeader(header), 1);
}

// The index counts from 1, and 0 gives an empty block without a read. With StartBlock 0x0310
// (784), index 2 is record 785. The sum is made in 32 bits, so a start near 65535 does not wrap
// round to the first blocks.
TextBlock MessageBase::ReadTextBlock(const MessageHeader& header, uint16_t index) {
  if (index == 0) return TextBlock{};
  uint32_t record = uint32_t{header.StartBlock} + index - 1;
  // The first read past the end for a message still goes to the stream. Further ones with the same
  // number, start and block count return an empty block at once. Only the latest such message is
  // remembered, so a different one replaces it.
  if (text_.IsOpen() && record >= text_.Size()) {
    TextOverrun overrun{header.MsgNum, header.StartBlock, header.NumBlocks};
    if (text_overrun_ == overrun) return TextBlock{};
    text_overrun_ = overrun;
  }
  TextBlockBytes bytes{};
  text_.Seek(record);
  (void)text_.Read(bytes, 1);  // zeros on failure: an empty block
  return DecodeTextBlock(bytes);
}

std::optional<IndexRecord> MessageBase::ReadIndexRecord() {
  IndexRecordBytes bytes{};
  if (!index_.Read(bytes, 1)) return std::nullopt;
  return DecodeIndexRecord(bytes);
}

void MessageBase::WriteIndexRecord(const IndexRecord& record) {
  (void)index_.Write(EncodeIndexRecord(record), 1);
}

bool MessageBase::MatchesBoard(const IndexRecord& record) const {
  // The number must be tested as well as the board, because RemoveMessage leaves the board in the
  // index record.
  return record.MsgNum != kRemovedNumber && record.Board == board_;
}

MessageHeader MessageBase::FindFirstOnBoard() {
  index_.Seek(0);
  // r counts in step with the index position, since each read moves that on by one record whether
  // it succeeds or not.
  for (uint32_t r = 0; index_.Position() < index_.Size(); ++r) {
    std::optional<IndexRecord> record = ReadIndexRecord();
    if (record && MatchesBoard(*record)) return ReadHeader(static_cast<uint16_t>(r));
  }
  return MessageHeader{};
}

MessageHeader MessageBase::FindNextOnBoard() {
  // r comes from the header stream but the records come from the index stream, so both must stand
  // just behind the last hit: after a hit at record 7, both at 8. FindMessage, LiveRecordsOnBoard
  // and RemoveMessage move the index position, so a walk should begin again with FindFirstOnBoard
  // after them.
  for (uint32_t r = headers_.Position(); index_.Position() < index_.Size(); ++r) {
    std::optional<IndexRecord> record = ReadIndexRecord();
    if (record && MatchesBoard(*record)) return ReadHeader(static_cast<uint16_t>(r));
  }
  return MessageHeader{};
}

void MessageBase::ForEachHeaderRecord(const HeaderRecordVisitor& visit) {
  const uint32_t count = ListableHeaderCount();
  // One buffer, sized for the largest block, serves all blocks. The visitor gets a view into it
  // that the next block overwrites, so it must copy what it wants to keep.
  std::vector<uint8_t> block(std::size_t{std::min(count, kHeaderBlockRecords)} *
                             kMessageHeaderSize);
  for (uint32_t first = 0; first < count; first += kHeaderBlockRecords) {
    const uint32_t n = std::min(count - first, kHeaderBlockRecords);
    const uint32_t got = headers_.ReadBlock(first, block, n);
    for (uint32_t k = 0; k < n; ++k) {
      std::span<uint8_t, kMessageHeaderSize> record(
          block.data() + std::size_t{k} * kMessageHeaderSize, kMessageHeaderSize);
      if (k >= got) {
        // What the block did not bring is read alone, as before, so that each
        // record that fails shows its own box; a failed read leaves zeros.
        headers_.Seek(first + k);
        (void)headers_.Read(record, 1);
      }
      visit(record);
    }
  }
}

// Takes the whole index from the memory copy in one read and returns the matching record numbers
// in ascending order, the order ReadHeaders counts on to group them into blocks.
std::vector<uint32_t> MessageBase::LiveRecordsOnBoard() {
  std::vector<uint32_t> records;
  const uint32_t count = index_.Size();
  if (count == 0) return records;
  std::vector<uint8_t> bytes(std::size_t{count} * kIndexRecordSize);
  index_.Seek(0);
  if (!index_.Read(bytes, count)) return records;
  for (uint32_t r = 0; r < count; ++r) {
    std::span<const uint8_t, kIndexRecordSize> record(
        bytes.data() + std::size_t{r} * kIndexRecordSize, kIndexRecordSize);
    if (MatchesBoard(DecodeIndexRecord(record))) records.push_back(r);
  }
  return records;
}

std::vector<MessageHeader> MessageBase::ReadHeaders(std::span<const uint32_t> records) {
  std::vector<MessageHeader> headers;
  headers.reserve(records.size());
  std::vector<uint8_t> block;
  for (std::size_t i = 0; i < records.size();) {
    // One block from this record to the last wanted one within reach.
    const uint32_t first = records[i];
    std::size_t end = i + 1;
    while (end < records.size() && records[end] - first < kHeaderBlockRecords) ++end;
    // Records 10, 12 and 15, if within reach of each other, become one read of 15 - 10 + 1 = 6
    // records; 11, 13 and 14 are read along and skipped. The last entry sets the size, which is
    // why the list should ascend.
    const uint32_t n = records[end - 1] - first + 1;
    block.resize(std::size_t{n} * kMessageHeaderSize);
    const uint32_t got = headers_.ReadBlock(first, block, n);
    for (; i < end; ++i) {
      const uint32_t k = records[i] - first;
      if (k < got) {
        std::span<const uint8_t, kMessageHeaderSize> record(
            block.data() + std::size_t{k} * kMessageHeaderSize, kMessageHeaderSize);
        headers.push_back(DecodeMessageHeader(record));
      } else if (std::optional<MessageHeader> alone =
                     TryReadHeader(static_cast<uint16_t>(records[i]))) {
        headers.push_back(*alone);
      } else {
        // Stops at the first header that cannot be read, so the result is a leading stretch of the
        // list and headers[i] belongs to records[i].
        return headers;
      }
    }
  }
  return headers;
}

// Searches by halving steps, then falls back to a full scan. With 100 records numbered 1 to 100
// and 61 wanted, it probes records 50, 75, 63, 57 and 60 and returns 60. The result is a record
// number, or -1 if the message is not there. A removed record cannot match, since the wanted
// number is not negative.
int32_t MessageBase::FindMessage(uint16_t number) {
  const int32_t count = static_cast<int32_t>(index_.Size());
  if (count == 0) return -1;
  const int32_t wanted = number;
  int32_t mid = count / 2;
  int32_t step = mid / 2;
  int tries = 10;
  while (tries > 0) {
    index_.Seek(static_cast<uint32_t>(mid));
    std::optional<IndexRecord> record = ReadIndexRecord();
    // A failed read counts as 0 and steers the search upwards for a non-zero number, but it cannot
    // itself be taken for a hit.
    int32_t found = record ? record->MsgNum : 0;
    if (record && found == wanted) return mid;
    // Signed comparison: a removed record's -1 is below every number.
    if (found < wanted) {
      mid += step;
    } else {
      mid = step > mid ? 0 : mid - step;
    }
    mid = std::clamp(mid, int32_t{0}, count - 1);
    // Once the step has shrunk to nothing it stays at 1, and each further probe uses up one of the
    // ten tries.
    step /= 2;
    if (step == 0) {
      step = 1;
      --tries;
    }
  }
  // Removed records read as -1 and numbers out of order can lead the halving astray, so a miss is
  // settled by looking at each record in turn.
  index_.Seek(0);
  for (int32_t r = 0; r < count; ++r) {
    std::optional<IndexRecord> record = ReadIndexRecord();
    if (record && record->MsgNum == wanted) return r;
  }
  return -1;
}

void MessageBase::RemoveMessage(uint16_t record) {
  if (read_only_) return;
  // A record that cannot be read is not a message: nothing is written.
  std::optional<MessageHeader> read = TryReadHeader(record);
  if (!read) return;
  MessageHeader header = *read;
  // The message is marked and stays in place: its header, to-index record and text keep their
  // positions, so record numbers of other messages do not shift.
  header.MsgAttr |= kAttrDeleted;
  WriteHeader(record, header);

  // The test for a count above 0 keeps a counter that is already too low from wrapping to 65535.
  if (header.Board >= 1 && header.Board <= kBoardCount && info_.ActiveMsgs[header.Board - 1] > 0) {
    --info_.ActiveMsgs[header.Board - 1];
  }
  info_stream_.Write(info_);

  index_.Seek(record);
  if (std::optional<IndexRecord> index = ReadIndexRecord()) {
    index->MsgNum = kRemovedNumber;
    // The read has moved the position to the next record, so it is set back before writing.
    index_.Seek(record);
    WriteIndexRecord(*index);
    // Out of the write buffer now: a tosser or a check run while the reader
    // is open, or after it was killed, must see the message gone.
    (void)index_.Flush();
  }

  // Reply links hold message numbers, with 0 for none, so FindMessage has to turn them into record
  // numbers. Removing 42 from the chain 41, 42, 43 sets NextReply of 41 to 43 and, further down,
  // PrevReply of 43 to 41.
  if (header.PrevReply != 0) {
    int32_t p = FindMessage(header.PrevReply);
    if (p >= 0) {
      if (std::optional<MessageHeader> prev = TryReadHeader(static_cast<uint16_t>(p))) {
        prev->NextReply = header.NextReply;
        WriteHeader(static_cast<uint16_t>(p), *prev);
      }
    }
  }
  if (header.NextReply != 0) {
    int32_t q = FindMessage(header.NextReply);
    if (q >= 0) {
      if (std::optional<MessageHeader> next = TryReadHeader(static_cast<uint16_t>(q))) {
        next->PrevReply = header.PrevReply;
        WriteHeader(static_cast<uint16_t>(q), *next);
      }
    }
  }
}

base::Status MessageBase::AppendMessage(MessageHeader& header, std::string_view first_file,
                                        std::string_view second_file) {
  if (base::Status refused = CheckAppend(header); !refused.ok()) return refused;
  // Both files are read and their blocks built before anything is written,
  // so that a file that cannot be read leaves the base as it was.
  std::vector<uint8_t> data;
  int error = ReadWholeFile(first_file, &data);
  if (error != 0) {
    return base::Status::Error(
        error, "Cannot read " + std::string(first_file) + ": " + std::strerror(error));
  }
  std::vector<TextBlock> blocks = BuildTextBlocks(data);
  error = ReadWholeFile(second_file, &data);
  if (error != 0) {
    return base::Status::Error(
        error, "Cannot read " + std::string(second_file) + ": " + std::strerror(error));
  }
  // Built apart from the first file's blocks, so the second text begins in a block of its own.
  std::vector<TextBlock> second = BuildTextBlocks(data);
  blocks.insert(blocks.end(), second.begin(), second.end());
  return AppendBlocks(header, blocks);
}

// Decides whether an append may begin, without changing anything. Both ways of appending call it
// first, and AppendBlocks relies on it for the board range and the message number.
base::Status MessageBase::CheckAppend(const MessageHeader& header) const {
  if (!open_ || !info_stream_.IsOpen() || !index_.IsOpen() || !to_index_.IsOpen() ||
      !headers_.IsOpen() || !text_.IsOpen()) {
    return base::Status::Error(-1, "The message base is not open completely.");
  }
  if (read_only_) {
    return base::Status::Error(EROFS, "The message base is read-only: the message is not saved.");
  }
  if (info_stream_.Failed()) {
    return base::Status::Error(-1, "MSGINFO.BBS cannot be written: the message is not saved.");
  }
  // The index stores the number as signed 16 bits: 32768 would turn negative, and 65535 would
  // become -1, the mark of a removed message.
  if (info_.HighMsg >= kHighestMessageNumber || header.MsgNum == 0 ||
      header.MsgNum > kHighestMessageNumber) {
    return base::Status::Error(-1, "No message number left: the message base is full.");
  }
  if (header.Board < 1 || header.Board > kBoardCount) {
    return base::Status::Error(-1, "No such board: " + std::to_string(header.Board) + ".");
  }
  // The memory copy must hold the whole file, or the new record would land
  // on a record that was not loaded.
  if (index_.Size() >= kMaxIndexRecords || index_.FileRecords() > kMaxIndexRecords) {
    return base::Status::Error(-1, "The message index is full.");
  }
  // Loading stopped early, for example at 400 of 500 records, so Size() is not the end of the
  // file.
  if (index_.FileRecords() > index_.Size()) {
    return base::Status::Error(-1, "MSGIDX.BBS could not be read whole.");
  }

  return base::Status::Ok();
}

base::Status MessageBase::AppendMessageText(MessageHeader& header, std::span<const uint8_t> text) {
  if (base::Status refused = CheckAppend(header); !refused.ok()) return refused;
  return AppendBlocks(header, BuildTextBlocks(text));
}

base::Status MessageBase::AppendBlocks(MessageHeader& header,
                                       const std::vector<TextBlock>& blocks) {
  uint32_t start = text_.Size();
  // 65536 blocks can be addressed: from start 65534 two blocks still fit and three do not. A start
  // of 65536 is refused even for an empty text, since StartBlock could not hold it.
  if (blocks.size() > UINT16_MAX || start >= kMaxTextBlocks ||
      start + blocks.size() > kMaxTextBlocks) {
    return base::Status::Error(-1, "MSGTXT.BBS is full.");
  }

  // Nothing of the message can be seen before its index record and the info
  // record are written, so those go last; the text blocks, the header and
  // the to-index record go first, each at the end of its file. When a write
  // fails, every file is cut back to its old size and the in-memory info
  // record is left as it was: the base is as before the message.
  const uint32_t old_headers = headers_.Size();
  const uint32_t old_to_index = to_index_.Size();
  const uint32_t old_index = index_.Size();
  // How many of the files text, header, to-index and index were written to:
  // only those are cut back, so a damaged file's stray bytes stay as well.
  int touched = 1;
  bool written = true;
  text_.Seek(start);
  for (const TextBlock& block : blocks) {
    written = text_.Write(EncodeTextBlock(block), 1);
    if (!written) break;
  }
  // Filled in before the header is encoded below; the caller's header receives both values too.
  header.StartBlock = static_cast<uint16_t>(start);
  header.NumBlocks = static_cast<uint16_t>(blocks.size());
  if (written) {
    ++touched;
    headers_.Seek(old_headers);
    written = headers_.Write(EncodeMessageHeader(header), 1);
  }
  if (written) {
    ++touched;
    to_index_.Seek(old_to_index);
    written = to_index_.Write(EncodeToIndexRecord(header.WhoTo), 1);
  }
  if (written) {
    ++touched;
    index_.Seek(old_index);
    // Flushed at once so that a failed write of the index is known before the info record counts
    // the message.
    written =
        index_.Write(EncodeIndexRecord({static_cast<int16_t>(header.MsgNum), header.Board}), 1) &&
        index_.Flush();
  }
  if (written) {
    // Worked out on a copy, which replaces info_ only after the write went through.
    MessageBaseInfo next = info_;
    next.HighMsg = header.MsgNum;
    uint16_t& active = next.ActiveMsgs[header.Board - 1];
    if (active < UINT16_MAX) ++active;
    info_stream_.Write(next);
    // Write returns nothing, so the error state is the only sign. CheckAppend found it unset, so
    // if it is set now, this write failed; it then stays set until Close, and later appends are
    // refused.
    written = !info_stream_.Failed();
    if (written) info_ = next;
  }
  if (!written) {
    (void)text_.Truncate(start);
    // If the header write fails, touched is 2: text and headers are cut back, while the to-index
    // and index files are left alone.
    if (touched >= 2) (void)headers_.Truncate(old_headers);
    if (touched >= 3) (void)to_index_.Truncate(old_to_index);
    if (touched >= 4) (void)index_.Truncate(old_index);
    return base::Status::Error(EIO, "The message could not be written; the base is as it was.");
  }
  return base::Status::Ok();
}

}  // namespace hudson
