#pragma once

#include <string>
#include <string_view>

#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"
#include "reader/hudson/message_base.h"

namespace hudson {

// Offset and bit of the Received flag in the 190-byte header of a *.msg file.
inline constexpr std::size_t kMsgFileHeaderSize = 190;
inline constexpr std::size_t kMsgFileAttributeOffset = 186;
inline constexpr uint16_t kMsgFileReceived = 0x0004;

// The netmail file number of a list row: its first five characters without
// their spaces; empty when that is not a plain decimal number (no file).
std::string NetmailNumber(std::string_view row);

// Writes the changed states of the list of the current view mode back: into
// the echomail headers (bits 0x01 and 0x10) in vmEchoList, into the netmail
// files' Received bit in vmNetmailList. With `release` the list is then
// released (ReleaseList). An empty list writes nothing. Steps `progress` once
// per entry and once more at the end; the caller has shown the box.
void WriteBackListStates(reader::ReaderState& state, MessageBase& base, reader::Progress& progress,
                         bool release);

// Empties the list of `mode`: the entries' Changed and State are cleared
// (list modes only), the row texts are freed and the mode's RowCount
// becomes 0.
void ReleaseList(reader::ReaderState& state, uint16_t mode);

// Frees the stored control lines of the shown message and empties the store.
void FreeControlLines(reader::ReaderState& state);

}  // namespace hudson
