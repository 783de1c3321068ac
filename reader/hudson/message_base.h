#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/status.h"
#include "reader/common/reporter.h"
#include "reader/hudson/message_header.h"
#include "reader/hudson/stored_text.h"

namespace hudson {

// One block of MSGTXT.BBS: a text of capacity 255.
using TextBlock = StoredText<255>;

// The reader's one access object for the five files of a Hudson base. All
// reading and writing of the base goes through it. Stream errors are shown
// through the Reporter it was given; a failed read yields zeros, a failed
// write writes nothing, and the caller carries on.
//
// (Declaration agreed between the modules; the implementation may add
// private members and helpers.)
class MessageBase {
 public:
  explicit MessageBase(reader::Reporter& reporter);
  ~MessageBase();
  MessageBase(const MessageBase&) = delete;
  MessageBase& operator=(const MessageBase&) = delete;

  // Opens MSGINFO.BBS, MSGIDX.BBS, MSGTOIDX.BBS, MSGHDR.BBS and MSGTXT.BBS
  // in `directory`, reads the info record and loads the index into memory.
  void Open(std::string_view directory);
  void Close();
  bool IsOpen() const;

  void SetBoard(uint8_t board);
  uint8_t CurrentBoard() const;
  uint16_t HighestNumber() const;
  // ActiveMsgs of the board for 1..200, else 0.
  uint16_t ActiveCount(int board) const;
  uint16_t HeaderCount();
  uint16_t HeaderPosition();
  MessageHeader ReadHeader(uint16_t record);
  void WriteHeader(uint16_t record, const MessageHeader& header);
  // Text record StartBlock + index - 1 of `header`; index counts from 1.
  TextBlock ReadTextBlock(const MessageHeader& header, uint16_t index);
  // The first / next live message of the current board; an all-zero header
  // when there is none.
  MessageHeader FindFirstOnBoard();
  MessageHeader FindNextOnBoard();
  // The index record holding `number`, or -1.
  int32_t FindMessage(uint16_t number);
  void RemoveMessage(uint16_t record);
  // Appends header, index, to-index and text blocks built from the two text
  // files (either may be empty). Fills in StartBlock and NumBlocks.
  [[nodiscard]] base::Status AppendMessage(MessageHeader& header, std::string_view first_file,
                                           std::string_view second_file);
};

}  // namespace hudson
