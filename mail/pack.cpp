/*
 * Rewrites a message base without its removed messages. RunPack takes the folder from the
 * configuration and calls PackBase, which reads all five files into memory, lets PackBaseFiles
 * build the new contents there, writes them to ".pack" files and renames those over the old ones.
 * Until the first rename a failure costs nothing but the new files, so every check on the data
 * comes before it.
 */
#include "mail/pack.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include "ftn/config/configuration.h"
#include "ftn/hudson/base_records.h"
#include "ftn/hudson/message_header.h"
#include "platform/os/file_lookup.h"
#include "platform/os/whole_file.h"

namespace mail {
namespace {

// These slots index kBaseFileNames, kRecordSizes and every BaseFiles, so the order must be the
// same in all of them.
enum FileSlot { kInfo, kIndex, kToIndex, kHeaders, kText };

constexpr std::array<std::size_t, 5> kRecordSizes = {
    hudson::kMessageBaseInfoSize, hudson::kIndexRecordSize, hudson::kToIndexRecordSize,
    hudson::kMessageHeaderSize, hudson::kTextBlockSize};

// Offset of StartBlock in a header record.
constexpr std::size_t kStartBlockOffset = 8;

// The span points into `bytes`, which must outlive it. Nothing is checked here: PackBaseFiles
// compares sizes and counts before it asks for a record.
template <std::size_t N>
std::span<const uint8_t, N> RecordAt(const std::string& bytes, std::size_t index) {
  return std::span<const uint8_t, N>(reinterpret_cast<const uint8_t*>(bytes.data()) + index * N, N);
}

template <std::size_t N>
void Append(std::string& out, const std::array<uint8_t, N>& record) {
  out.append(reinterpret_cast<const char*>(record.data()), N);
}

// The prefix tells the operator that the old base still stands; a failed rename is reported
// without it.
base::Status Refused(const std::string& why) {
  return base::Status::Error(1, "the base was not packed: " + why);
}

}  // namespace

base::Result<PackedFiles> PackBaseFiles(const BaseFiles& old_files) {
  for (std::size_t f = 0; f < old_files.size(); ++f) {
    if (old_files[f].size() % kRecordSizes[f] != 0) {
      return Refused(std::string(kBaseFileNames[f]) + " is " + std::to_string(old_files[f].size()) +
                     " bytes, not a whole number of " + std::to_string(kRecordSizes[f]) +
                     "-byte records");
    }
  }
  // An empty file or one of two records passes the remainder test above, yet exactly one record is
  // decoded below.
  if (old_files[kInfo].size() != hudson::kMessageBaseInfoSize) {
    return Refused("MSGINFO.BBS does not hold exactly one record");
  }
  const std::size_t count = old_files[kHeaders].size() / hudson::kMessageHeaderSize;
  const std::size_t index_count = old_files[kIndex].size() / hudson::kIndexRecordSize;
  const std::size_t to_count = old_files[kToIndex].size() / hudson::kToIndexRecordSize;
  // Record r of these three files describes the same message, so with unequal counts an index
  // entry could be paired with another message's header.
  if (index_count != count || to_count != count) {
    return Refused("record counts differ: " + std::to_string(index_count) + " index, " +
                   std::to_string(to_count) + " to-index, " + std::to_string(count) +
                   " header records");
  }
  const std::size_t old_blocks = old_files[kText].size() / hudson::kTextBlockSize;

  hudson::MessageBaseInfo info =
      hudson::DecodeMessageBaseInfo(RecordAt<hudson::kMessageBaseInfoSize>(old_files[kInfo], 0));
  info.ActiveMsgs.fill(0);
  info.LowMsg = 0;
  info.TotalMsgs = 0;

  PackedFiles packed;
  packed.counts.blocks_before = old_blocks;
  std::string& index = packed.files[kIndex];
  std::string& to_index = packed.files[kToIndex];
  std::string& headers = packed.files[kHeaders];
  std::string& text = packed.files[kText];
  for (std::size_t r = 0; r < count; ++r) {
    const hudson::IndexRecord old_index =
        hudson::DecodeIndexRecord(RecordAt<hudson::kIndexRecordSize>(old_files[kIndex], r));
    const auto header_bytes = RecordAt<hudson::kMessageHeaderSize>(old_files[kHeaders], r);
    const hudson::MessageHeader header = hudson::DecodeMessageHeader(header_bytes);
    // Either mark is enough, and a message with both is counted once. The skip comes before the
    // range check, so a bad text position in a dropped message does not stop the pack.
    if (old_index.MsgNum == hudson::kRemovedNumber || (header.MsgAttr & hudson::kAttrDeleted)) {
      ++packed.counts.removed;
      continue;
    }
    const std::size_t first = header.StartBlock;
    const std::size_t blocks = header.NumBlocks;
    // A text may end exactly with the file: start 5 and 2 blocks fit in 7 blocks, but not in 6.
    if (first + blocks > old_blocks) {
      return Refused("the text of message " + std::to_string(header.MsgNum) + " (record " +
                     std::to_string(r) + ") lies past the end of MSGTXT.BBS");
    }
    const std::size_t new_start = text.size() / hudson::kTextBlockSize;
    // StartBlock has 16 bits, so the last block a header can name is 65535: one block at 65535
    // passes, two are refused. A message without text is let through even at 65536, where its
    // start wraps to 0 but names no block.
    if (blocks > 0 && new_start + blocks > 65536) {
      return Refused("the texts would need more blocks than a header can address");
    }
    // Blocks are copied for each header on its own, so two headers that share blocks end up with a
    // copy each, and the new text can be longer than the old.
    text.append(old_files[kText], first * hudson::kTextBlockSize, blocks * hudson::kTextBlockSize);

    // Patching the raw record, rather than encoding the decoded header, keeps the copy independent
    // of how the decoder treats each byte.
    std::string record(reinterpret_cast<const char*>(header_bytes.data()), header_bytes.size());
    const auto start = static_cast<uint16_t>(new_start);
    // The low byte goes first: block 260 (0x0104) is stored as 04 01.
    record[kStartBlockOffset] = static_cast<char>(start & 0xFF);
    record[kStartBlockOffset + 1] = static_cast<char>(start >> 8);
    headers += record;
    // Number and board come from the header; the old index entry only told whether the message was
    // removed.
    Append(index, hudson::EncodeIndexRecord(
                      {static_cast<int16_t>(header.MsgNum), static_cast<uint8_t>(header.Board)}));
    Append(to_index, hudson::EncodeToIndexRecord(header.WhoTo));

    ++packed.counts.kept;
    ++info.TotalMsgs;
    // LowMsg 0 means that no survivor has been seen yet: numbers 5, 3, 8 give 5, 3, 3. With no
    // survivors it stays 0.
    if (info.LowMsg == 0 || header.MsgNum < info.LowMsg) info.LowMsg = header.MsgNum;
    // HighMsg starts from the stored value and can only rise, when a header has a higher number
    // than the info record knew.
    if (header.MsgNum > info.HighMsg) info.HighMsg = header.MsgNum;
    // Boards count from 1 and ActiveMsgs from 0. A message on a board outside the range is kept
    // and counted in TotalMsgs, but has no counter of its own.
    if (header.Board >= 1 && header.Board <= hudson::kBoardCount)
      ++info.ActiveMsgs[header.Board - 1];
  }
  // The info record is encoded last, because the loop is what fills its counts.
  Append(packed.files[kInfo], hudson::EncodeMessageBaseInfo(info));
  packed.counts.blocks_after = text.size() / hudson::kTextBlockSize;
  return packed;
}

base::Result<PackCounts> PackBase(std::string_view directory, const NewFileWriter& write_new) {
  BaseFiles old_files;
  std::array<std::string, 5> paths;
  for (std::size_t f = 0; f < paths.size(); ++f) {
    paths[f] = os::FindFile(directory, kBaseFileNames[f]);
    auto bytes = os::ReadWholeFile(paths[f]);
    if (!bytes.ok()) return Refused(bytes.status().message());
    old_files[f] = std::move(*bytes);
  }
  auto packed = PackBaseFiles(old_files);
  if (!packed.ok()) return packed.status();

  std::array<std::string, 5> new_paths;
  auto remove_new = [&](std::size_t written) {
    for (std::size_t f = 0; f < written; ++f) std::remove(new_paths[f].c_str());
  };
  for (std::size_t f = 0; f < paths.size(); ++f) {
    new_paths[f] = paths[f] + ".pack";
    base::Status status = write_new(new_paths[f], packed->files[f]);
    if (!status.ok()) {
      // The failed write may have left part of a file, so it is removed as well: a failure at f =
      // 2 removes three paths, and one that does not exist does no harm.
      remove_new(f + 1);
      return Refused(status.message());
    }
  }
  // Five renames cannot be one step; they follow one another only once
  // every new file is complete on disk.
  for (std::size_t f : {kText, kHeaders, kToIndex, kIndex, kInfo}) {
    if (std::rename(new_paths[f].c_str(), paths[f].c_str()) != 0) {
      // errno is saved first, since building the message could change it.
      const int error = errno;
      // The remaining new files are kept here: once one rename has succeeded, they are what
      // matches the file already replaced.
      return base::Status::Error(error, "cannot rename " + new_paths[f] + " to " + paths[f] + ": " +
                                            std::strerror(error) +
                                            "; the base is half packed, the rest of the new "
                                            "files are beside it");
    }
  }
  return packed->counts;
}

base::Result<PackCounts> PackBase(std::string_view directory) {
  return PackBase(directory, [](const std::string& path, std::string_view bytes) {
    return os::WriteFileDurably(path, bytes);
  });
}

int RunPack(const MailJob& job) {
  const std::string folder =
      config::RemoveTrailingSeparator(job.configuration.Config.MsgBaseDir.view());
  auto counts = PackBase(folder);
  if (!counts.ok()) {
    job.log->Line(counts.status().message());
    return 1;
  }
  job.log->Line(std::to_string(counts->kept) + " messages kept, " +
                std::to_string(counts->removed) + " removed; " +
                std::to_string(counts->blocks_before) + " text blocks before, " +
                std::to_string(counts->blocks_after) + " after");
  return 0;
}

}  // namespace mail
