#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ftn/common/reporter.h"
#include "ftn/hudson/base_records.h"
#include "ftn/hudson/index_stream.h"
#include "ftn/hudson/info_stream.h"
#include "ftn/hudson/message_header.h"
#include "ftn/hudson/record_stream.h"
#include "ftn/hudson/stored_text.h"
#include "platform/base/status.h"

namespace hudson {

// A program's one access object for the five files of a Hudson base. All
// reading and writing of the base goes through it. Stream errors are shown
// through the Reporter it was given; a failed read yields zeros, a failed
// write writes nothing, and the caller carries on. Every change (WriteHeader,
// RemoveMessage, AppendMessage) is in the files when it returns, nothing of
// it left in the index's write buffer: a tosser or a check run meanwhile, or
// a reader killed right after, finds the base as the reader left it.
class MessageBase {
 public:
  explicit MessageBase(ftn::Reporter& reporter);
  ~MessageBase();
  MessageBase(const MessageBase&) = delete;
  MessageBase& operator=(const MessageBase&) = delete;

  // Opens MSGINFO.BBS, MSGIDX.BBS, MSGTOIDX.BBS, MSGHDR.BBS and MSGTXT.BBS
  // in `directory` (each by its exact name, else in any letter case), reads
  // the info record and loads the index into memory. A file that cannot be
  // opened is reported (except MSGINFO.BBS, whose record then stays zero)
  // and the others are opened all the same.
  //
  // A base with a file that can be read but not written is read-only: one
  // box says so, reading works, and every change is skipped without another
  // box. An index longer than the memory copy holds gets one box naming its
  // size. Each box comes once per object, again only after an Open that did
  // not have the condition (the base is reopened after every external
  // program).
  void Open(std::string_view directory);
  // Closes the five files in the same order; the index file is flushed.
  void Close();
  bool IsOpen() const { return open_; }
  bool ReadOnly() const { return read_only_; }
  // The reporter the base was given, for the passes that work beside it
  // (the netmail write-back).
  ftn::Reporter& reporter() const { return reporter_; }

  void SetBoard(uint8_t board) { board_ = board; }
  uint8_t CurrentBoard() const { return board_; }
  uint16_t HighestNumber() const { return info_.HighMsg; }
  // ActiveMsgs of the board for 1..200, else 0.
  uint16_t ActiveCount(int board) const;
  // The in-memory info record (the only copy the program consults).
  const MessageBaseInfo& Info() const { return info_; }
  uint16_t HeaderCount();
  // The headers a list can show: all of them, or only those the memory copy
  // of the index covers when MSGIDX.BBS was too long to load whole. The
  // area counts count these.
  uint16_t ListableHeaderCount();
  uint16_t HeaderPosition();
  // Header `record`; all zero when it cannot be read (the error is shown).
  MessageHeader ReadHeader(uint16_t record);
  // The same, but nothing when the read failed, for callers that must not
  // write a header back over a record they could not read.
  std::optional<MessageHeader> TryReadHeader(uint16_t record);
  void WriteHeader(uint16_t record, const MessageHeader& header);
  // Text record StartBlock + index - 1 of `header`; index counts from 1.
  // A block beyond the end of MSGTXT.BBS is a read error, shown once per
  // message; that message's later blocks beyond the end come back empty
  // without another box.
  TextBlock ReadTextBlock(const MessageHeader& header, uint16_t index);
  // The first / next live message of the current board; an all-zero header
  // when there is none. FindNextOnBoard goes on from the index stream's
  // position and takes the header stream's position as the record number
  // of the next index record, so nothing else may use either stream between
  // two calls.
  MessageHeader FindFirstOnBoard();
  MessageHeader FindNextOnBoard();
  // Header records that the block reads below read in one call.
  static constexpr uint32_t kHeaderBlockRecords = 1024;
  using HeaderRecordVisitor = std::function<void(std::span<const uint8_t, kMessageHeaderSize>)>;
  // Visits the bytes of header records 0..ListableHeaderCount()-1 in order,
  // reading kHeaderBlockRecords at a time. A record that cannot be read
  // shows its box, as ReadHeader does, and is visited as all-zero bytes.
  void ForEachHeaderRecord(const HeaderRecordVisitor& visit);
  // The header records of the live messages of the current board (index
  // number not -1, same board) in file order, from the in-memory index
  // alone; no header is read.
  std::vector<uint32_t> LiveRecordsOnBoard();
  // The headers of `records` (ascending record numbers), read many at a
  // time; records between them are read along but never reported. Stops at
  // the first of them that cannot be read, after its box (as ReadHeader
  // shows it): the result then holds the headers before it.
  std::vector<MessageHeader> ReadHeaders(std::span<const uint32_t> records);
  // The index record holding `number`, or -1.
  int32_t FindMessage(uint16_t number);
  // Marks header `record` deleted, lowers its board's count, sets its index
  // number to -1 and joins the reply links of its neighbours around it.
  void RemoveMessage(uint16_t record);
  // Appends header, index, to-index and text blocks built from the two text
  // files (either may be empty; an empty name means no file). Fills in
  // StartBlock and NumBlocks. A write that fails half-way (a full disk) is
  // undone: every file is cut back to its old size, the info record is left
  // as it was, and the error is returned. Refused, with nothing written,
  // when the base is read-only, the base or one of its files is not open,
  // MSGINFO.BBS cannot be written, the
  // number is not within 1..32767 or HighMsg is already 32767, the board is
  // not within 1..200, the index is full, a text file cannot be read, or
  // MSGTXT.BBS would grow beyond the 65,536 blocks a header can address.
  [[nodiscard]] base::Status AppendMessage(MessageHeader& header, std::string_view first_file,
                                           std::string_view second_file);
  // The same from the text itself (a tosser's, with its CR line ends), as
  // if it were the first file and there were no second.
  [[nodiscard]] base::Status AppendMessageText(MessageHeader& header,
                                               std::span<const uint8_t> text);

  // Read system calls made on the five files so far, for the benchmarks.
  uint64_t ReadCalls() const;

 private:
  std::optional<IndexRecord> ReadIndexRecord();
  void WriteIndexRecord(const IndexRecord& record);
  bool MatchesBoard(const IndexRecord& record) const;

  void ReportConditions();
  base::Status CheckAppend(const MessageHeader& header) const;
  base::Status AppendBlocks(MessageHeader& header, const std::vector<TextBlock>& blocks);

  bool open_ = false;
  bool read_only_ = false;
  bool read_only_reported_ = false;
  bool index_cut_reported_ = false;
  ftn::Reporter& reporter_;
  uint8_t board_ = 0;
  MessageBaseInfo info_;
  InfoStream info_stream_;
  IndexStream index_;
  RecordStream to_index_;
  RecordStream headers_;
  RecordStream text_;
  // The message whose text ran past the end of MSGTXT.BBS, once reported.
  struct TextOverrun {
    uint16_t MsgNum;
    uint16_t StartBlock;
    uint16_t NumBlocks;
    bool operator==(const TextOverrun&) const = default;
  };
  std::optional<TextOverrun> text_overrun_;
};

}  // namespace hudson
