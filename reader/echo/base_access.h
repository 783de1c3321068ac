#pragma once

#include <cstdint>

#include "ftn/hudson/message_base.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"
#include "reader/echo/header_scan.h"
#include "reader/echo/message_text.h"
#include "reader/echo/shown_message.h"

// The echo logic on the reader's message base: the calls the application
// makes, each a thin binding of a pure function to hudson::MessageBase.
namespace echo {

// A board scan on the base.
class MessageBaseScanner final : public BoardScanner {
 public:
  explicit MessageBaseScanner(hudson::MessageBase& base) : base_(base) {}
  void SetBoard(uint8_t board) override { base_.SetBoard(board); }
  uint16_t ActiveCount(int board) override { return base_.ActiveCount(board); }
  std::vector<uint32_t> LiveRecords() override { return base_.LiveRecordsOnBoard(); }
  std::vector<hudson::MessageHeader> ReadHeaders(std::span<const uint32_t> records) override {
    return base_.ReadHeaders(records);
  }

 private:
  hudson::MessageBase& base_;
};

// Counts every header of the base into the board counters (start-up).
void CountBoards(reader::ReaderState& state, hudson::MessageBase& base);
// Counts the headers of `board` alone again, by the same rule (after a purge,
// whose removed messages count as deleted until the base is packed).
void CountBoard(reader::ReaderState& state, hudson::MessageBase& base, uint8_t board);

// Scans the board of the area under the area cursor (see ScanAreaHeaders).
ScanResult ScanArea(reader::ReaderState& state, hudson::MessageBase& base,
                    reader::Progress& progress, const LowMemoryTest& low_memory,
                    reader::Reporter& reporter);

// The text blocks of `header` as stored in the base.
TextBlockSource TextBlocksOf(hudson::MessageBase& base, const hudson::MessageHeader& header);

struct ShownEchoMessage {
  hudson::MessageHeader header;  // the current header, kept for reply and forward
  ShownMessage shown;
};

// Reads the header of the echo-list entry under the cursor and prepares the
// message view from it (PrepareShownMessage).
ShownEchoMessage PrepareShownMessage(reader::ReaderState& state, hudson::MessageBase& base,
                                     reader::Reporter& reporter);

}  // namespace echo
