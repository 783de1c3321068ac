/*
 * Loads the five files of a base into memory and compares them in stages, each relying on the one
 * before. Sizes come first, since the record counts are plain divisions; then the single info
 * record is decoded; then index and header records are walked in step while live messages are
 * counted per board; last, those counts are held against the info record. Faults in the first two
 * stages end the check, later ones are collected.
 */
#include "tools/base_check.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <span>

#include "ftn/hudson/base_records.h"
#include "ftn/hudson/message_header.h"
#include "platform/os/file_lookup.h"

namespace tools {
namespace {

using Bytes = std::vector<uint8_t>;

bool ReadAll(const std::string& path, Bytes* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// Views record `index` of a file without copying it. The caller must keep `index` below size / N
// and the bytes alive while the span is in use.
template <std::size_t N>
std::span<const uint8_t, N> RecordAt(const Bytes& bytes, std::size_t index) {
  return std::span<const uint8_t, N>(bytes.data() + index * N, N);
}

}  // namespace

std::vector<std::string> CheckBase(std::string_view dir) {
  std::vector<std::string> problems;
  struct File {
    const char* name;
    std::size_t record_size;
    Bytes bytes;
  };
  // The code below picks the files by position, files[0] for the info record up to files[4] for
  // the text, so this order must stay.
  std::array<File, 5> files = {{{"MSGINFO.BBS", hudson::kMessageBaseInfoSize, {}},
                                {"MSGIDX.BBS", hudson::kIndexRecordSize, {}},
                                {"MSGTOIDX.BBS", hudson::kToIndexRecordSize, {}},
                                {"MSGHDR.BBS", hudson::kMessageHeaderSize, {}},
                                {"MSGTXT.BBS", hudson::kTextBlockSize, {}}}};
  for (File& f : files) {
    if (!ReadAll(os::FindFile(dir, f.name), &f.bytes)) {
      problems.push_back(std::string(f.name) + " cannot be read");
    } else if (f.bytes.size() % f.record_size != 0) {
      problems.push_back(std::string(f.name) + " is " + std::to_string(f.bytes.size()) +
                         " bytes, not a whole number of " + std::to_string(f.record_size) +
                         "-byte records");
    }
  }
  // With a missing file or a partial record, the counts below would only produce follow-on
  // complaints, so the file problems are returned alone.
  if (!problems.empty()) return problems;
  const Bytes& info_bytes = files[0].bytes;
  // The size is a multiple of the record size by now, but an empty file or one with two records
  // also gets this far. Decoding needs exactly one.
  if (info_bytes.size() != hudson::kMessageBaseInfoSize) {
    return {"MSGINFO.BBS holds " +
            std::to_string(info_bytes.size() / hudson::kMessageBaseInfoSize) + " records, not one"};
  }
  const hudson::MessageBaseInfo info =
      hudson::DecodeMessageBaseInfo(std::span<const uint8_t, hudson::kMessageBaseInfoSize>(
          info_bytes.data(), hudson::kMessageBaseInfoSize));
  const std::size_t index_count = files[1].bytes.size() / hudson::kIndexRecordSize;
  const std::size_t to_count = files[2].bytes.size() / hudson::kToIndexRecordSize;
  const std::size_t header_count = files[3].bytes.size() / hudson::kMessageHeaderSize;
  const std::size_t text_blocks = files[4].bytes.size() / hudson::kTextBlockSize;
  if (index_count != header_count || to_count != header_count) {
    problems.push_back("record counts differ: " + std::to_string(index_count) + " index, " +
                       std::to_string(to_count) + " to-index, " + std::to_string(header_count) +
                       " header records");
  }

  // Indexed by board number, so slot 0 stays unused, while ActiveMsgs starts at 0 for board 1.
  // Index records with a board outside 1..kBoardCount are not counted, which keeps the write
  // inside the array.
  std::array<int, hudson::kBoardCount + 1> live{};
  // Differing counts do not stop the check. With 2 index and 3 header records, records 0 and 1 are
  // compared and the third header is not looked at.
  const std::size_t common = std::min(index_count, header_count);
  for (std::size_t r = 0; r < common; ++r) {
    const hudson::IndexRecord index =
        hudson::DecodeIndexRecord(RecordAt<hudson::kIndexRecordSize>(files[1].bytes, r));
    const hudson::MessageHeader header =
        hudson::DecodeMessageHeader(RecordAt<hudson::kMessageHeaderSize>(files[3].bytes, r));
    const std::string at = "record " + std::to_string(r) + ": ";
    if (index.MsgNum == hudson::kRemovedNumber) {
      if ((header.MsgAttr & hudson::kAttrDeleted) == 0) {
        problems.push_back(at + "removed from the index, but its header is not deleted");
      }
    } else {
      // The index holds its number as a signed 16-bit value and the header as an unsigned one, so
      // the header's is cast before comparing.
      if (index.MsgNum != static_cast<int16_t>(header.MsgNum) || index.Board != header.Board) {
        problems.push_back(at + "the index names message " + std::to_string(index.MsgNum) +
                           " on board " + std::to_string(index.Board) + ", the header " +
                           std::to_string(header.MsgNum) + " on board " +
                           std::to_string(header.Board));
      }
      if (index.MsgNum > static_cast<int16_t>(info.HighMsg)) {
        problems.push_back(at + "message " + std::to_string(index.MsgNum) + " is above HighMsg " +
                           std::to_string(info.HighMsg));
      }
      // A message marked deleted in a list stays active until it is
      // removed (purged); only removing lowers ActiveMsgs.
      if (index.Board >= 1 && index.Board <= hudson::kBoardCount) ++live[index.Board];
    }
    // Done for removed records as well. Start block 2 with 3 blocks covers 2..4 and needs 5 blocks
    // in the file; the sum is taken as size_t, so it cannot wrap at 16 bits.
    if (std::size_t{header.StartBlock} + header.NumBlocks > text_blocks) {
      problems.push_back(at + "text blocks " + std::to_string(header.StartBlock) + ".." +
                         std::to_string(header.StartBlock + header.NumBlocks - 1) +
                         " lie past the end of MSGTXT.BBS (" + std::to_string(text_blocks) +
                         " blocks)");
    }
  }
  for (int b = 1; b <= hudson::kBoardCount; ++b) {
    if (info.ActiveMsgs[b - 1] != live[b]) {
      problems.push_back("board " + std::to_string(b) + ": ActiveMsgs is " +
                         std::to_string(info.ActiveMsgs[b - 1]) + ", but " +
                         std::to_string(live[b]) + " messages are live");
    }
  }
  return problems;
}

}  // namespace tools
