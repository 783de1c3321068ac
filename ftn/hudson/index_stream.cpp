/*
 * Serves index records from a memory copy and passes changes on to the file through a small write
 * buffer. Open fills the copy, Read answers from it, and Write checks the range first, then feeds
 * the same bytes to the buffer and the copy. Reads and writes share one position, counted in
 * records, while the buffer's place in the file is counted in bytes. File errors and range errors
 * go to the reporter under different titles.
 */
#include "ftn/hudson/index_stream.h"

#include <algorithm>

namespace hudson {
namespace {

constexpr std::string_view kFileTitle = "Physical stream error on MSGIDX.BBS";
constexpr std::string_view kMemoryTitle = "Stream error on MSGIDX.BBS";

}  // namespace

IndexStream::IndexStream(ftn::Reporter& reporter) : reporter_(reporter) {
  pending_.reserve(kIndexWriteBufferSize);
}

IndexStream::~IndexStream() { Close(); }

void IndexStream::Open(const std::string& path) {
  // Buffered writes of the previous file must go out before file_ is pointed at another one.
  Close();
  int error = file_.Open(path);
  if (error != 0) {
    ReportFile(kStreamOpenError, error);
    return;
  }
  int64_t bytes = file_.SizeInBytes(&error);
  if (bytes < 0) {
    ReportFile(kStreamAccessError, error);
    return;
  }
  // A partial record at the end is ignored.
  file_records_ = static_cast<uint32_t>(std::min<int64_t>(bytes / kIndexRecordSize, UINT32_MAX));
  uint32_t to_load = std::min(file_records_, kMaxIndexRecords);
  if (to_load == 0) return;

  // One read brings the whole index in. Only when it comes short are the
  // chunks (100 records while at least 100 remain, then 10, then 1) read one
  // by one from the first chunk it did not bring whole, so that loading ends
  // at the first chunk that cannot be read, with its box.
  auto chunk_records = [to_load](uint32_t loaded) {
    // For 234 records the chunks are 100, 100, 10, 10, 10 and four single records.
    uint32_t remaining = to_load - loaded;
    return remaining >= 100 ? 100u : remaining >= 10 ? 10u : 1u;
  };
  memory_.resize(std::size_t{to_load} * kIndexRecordSize);
  std::size_t arrived = 0;
  if (file_.ReadAt(0, memory_, &arrived, &error)) return;
  // Example: 450 bytes of those 234 records arrived. The first chunk needs 300 and counts as
  // loaded; the second would need 600, so reading resumes at record 100.
  uint32_t loaded = 0;
  while (loaded < to_load &&
         std::size_t{loaded + chunk_records(loaded)} * kIndexRecordSize <= arrived) {
    loaded += chunk_records(loaded);
  }
  // Drops the bytes of the chunk that came incomplete, because the loop below appends that chunk
  // again from its start.
  memory_.resize(std::size_t{loaded} * kIndexRecordSize);

  uint8_t chunk[100 * kIndexRecordSize];
  while (loaded < to_load) {
    uint32_t count = chunk_records(loaded);
    std::span<uint8_t> target(chunk, std::size_t{count} * kIndexRecordSize);
    std::size_t got = 0;
    if (!file_.ReadAt(uint64_t{loaded} * kIndexRecordSize, target, &got, &error)) {
      ReportFile(kStreamReadError, error);
      break;
    }
    memory_.insert(memory_.end(), target.begin(), target.end());
    loaded += count;
  }
}

void IndexStream::Close() {
  (void)Flush();
  file_.Close();
  memory_.clear();
  memory_.shrink_to_fit();
  position_ = 0;
  file_records_ = 0;
}

bool IndexStream::Read(std::span<uint8_t> out, uint32_t count) {
  std::size_t bytes = std::min<std::size_t>(out.size(), std::size_t{count} * kIndexRecordSize);
  uint32_t first = position_;
  // The position moves on even when the read fails, so a loop that runs until Position() reaches
  // Size() still ends.
  position_ += count;
  if (uint64_t{first} + count > Size()) {
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(bytes), uint8_t{0});
    ReportMemory(kStreamReadError, 0);
    return false;
  }
  std::copy_n(memory_.begin() + static_cast<std::ptrdiff_t>(first) * kIndexRecordSize, bytes,
              out.begin());
  return true;
}

bool IndexStream::Write(std::span<const uint8_t> in, uint32_t count) {
  std::size_t bytes = std::min<std::size_t>(in.size(), std::size_t{count} * kIndexRecordSize);
  uint32_t first = position_;
  position_ += count;
  // Past the end of a partly loaded file, the file side would overwrite
  // records the memory copy does not have.
  bool beyond_loaded = file_records_ > Size() && uint64_t{first} + count > Size();
  if (first > Size() || uint64_t{first} + count > kMaxIndexRecords || beyond_loaded) {
    ReportMemory(kStreamWriteError, 0);
    return false;
  }

  uint64_t offset = uint64_t{first} * kIndexRecordSize;
  // The buffer holds one unbroken run of bytes. With records 10 and 11 waiting (offset 30, 6
  // bytes), record 12 at offset 36 joins them, while rewriting record 11 at offset 33 sends them
  // out first.
  if (!pending_.empty() && offset != pending_offset_ + pending_.size()) (void)Flush();
  if (pending_.empty()) pending_offset_ = offset;
  std::span<const uint8_t> data = in.first(bytes);
  while (!data.empty()) {
    std::size_t room = kIndexWriteBufferSize - pending_.size();
    // 2048 is not a multiple of 3, so a record can be split: after 682 records 2 bytes of room are
    // left, and the third byte of the next record starts the following buffer.
    std::size_t take = std::min(room, data.size());
    pending_.insert(pending_.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(take));
    data = data.subspan(take);
    if (pending_.size() == kIndexWriteBufferSize) (void)Flush();
  }

  std::size_t at = std::size_t{first} * kIndexRecordSize;
  if (memory_.size() < at + bytes) memory_.resize(at + bytes);
  std::copy_n(in.begin(), bytes, memory_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

bool IndexStream::Flush() {
  if (pending_.empty()) return true;
  int error = 0;
  bool written = file_.WriteAt(pending_offset_, pending_, &error);
  // Moving the offset on lets Write continue a split record right behind the flushed bytes. The
  // buffer is emptied after a failure too, so those bytes are not tried again.
  pending_offset_ += pending_.size();
  pending_.clear();
  if (!written) ReportFile(kStreamWriteError, error);
  return written;
}

bool IndexStream::Truncate(uint32_t records) {
  // Discarded and not flushed: written later, these bytes would put records back behind the cut.
  pending_.clear();
  if (records < Size()) memory_.resize(std::size_t{records} * kIndexRecordSize);
  int error = 0;
  if (!file_.Truncate(uint64_t{records} * kIndexRecordSize, &error)) {
    ReportFile(kStreamWriteError, error);
    return false;
  }
  // This count can shrink here but is not raised by writes, so after appends Size() may be the
  // larger of the two.
  file_records_ = std::min(file_records_, records);
  return true;
}

void IndexStream::ReportFile(int code, int info) {
  reporter_.Error(StreamErrorText(kFileTitle, code, info));
}

void IndexStream::ReportMemory(int code, int info) {
  reporter_.Error(StreamErrorText(kMemoryTitle, code, info));
}

}  // namespace hudson
