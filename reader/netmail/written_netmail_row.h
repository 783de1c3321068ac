#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"
#include "reader/echo/header_scan.h"

namespace netmail {

// Settles the row of message `number` (about `subject`), a netmail the user just wrote and
// that was appended to the netmail list: it is read when the ignore lists
// catch its subject or the user's name and unread otherwise (never deleted,
// so that leaving the list cannot purge it unsent); the list is sorted again
// and the cursor goes back to message `cursor_number` when that is listed.
void SettleWrittenNetmail(reader::ReaderState& state, uint16_t number, std::string_view subject,
                          std::optional<uint16_t> cursor_number, reader::Progress& progress,
                          const echo::LowMemoryTest& low_memory, reader::Reporter& reporter);

}  // namespace netmail
