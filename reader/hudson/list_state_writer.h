#pragma once

#include <string>
#include <string_view>

#include "ftn/hudson/message_base.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"

namespace hudson {

// The netmail file number of a list row: its first five characters without
// their spaces; empty when that is not a plain decimal number (no file).
std::string NetmailNumber(std::string_view row);

// The box of a netmail file whose Received bit cannot be written.
std::string NetmailMarkFailedText(std::string_view file_name, std::string_view reason);

// Writes the changed states of the list of the current view mode back: into
// the echomail headers (bits 0x01 and 0x10) in vmEchoList, into the netmail
// files' Received bit in vmNetmailList. With `release` the list is then
// released (ReleaseList). An empty list writes nothing. Steps `progress` once
// per entry and once more at the end; the caller has shown the box. A
// netmail file that cannot be written (read-only, a link) is shown in one
// box through the base's reporter, the first one of the pass only; the
// others are passed over in silence and the pass goes on.
void WriteBackListStates(reader::ReaderState& state, MessageBase& base, reader::Progress& progress,
                         bool release);

// Empties the list of `mode`: the entries' Changed and State are cleared
// (list modes only), the row texts are freed and the mode's RowCount
// becomes 0.
void ReleaseList(reader::ReaderState& state, uint16_t mode);

// Frees the stored control lines of the shown message and empties the store.
void FreeControlLines(reader::ReaderState& state);

}  // namespace hudson
