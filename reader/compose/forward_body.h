#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ftn/charset/charset.h"
#include "ftn/hudson/message_header.h"
#include "platform/base/status.h"
#include "reader/common/reader_state.h"

namespace compose {

// The line that frames the forwarded part: " > ", 75 "=" and "<".
inline constexpr std::string_view kForwardSeparator =
    " > ===========================================================================<";

// The forward of the shown message after the HeaderLines: an empty line, the
// framed "Original" block (area, sender, recipient, subject, date and time),
// an empty line, the message's text from its first line (display line 4) to
// its last without its control lines, the separator and an empty line. In
// UTF-8 when the message's set is not CP437 (PreparedInUtf8).
// With `stored_text` (the message's whole text from the base, for one whose
// shown lines were cut) the text comes from it instead (StoredTextLines).
std::vector<std::string> ForwardLines(const reader::ReaderState& state,
                                      const hudson::MessageHeader& shown,
                                      const std::string* stored_text = nullptr);

// A stored text as the lines posting wrote it: CR ends a line, and so does a
// LF that does not follow a CR; a CP437 text's soft returns (8Dh, 8Ah) are
// dropped as the viewer drops them; control lines (01h) are left out; a last
// line without an end is kept. In UTF-8 when `set` is not CP437.
std::vector<std::string> StoredTextLines(std::string_view text, charset::Charset set);

// Creates the body work file with the HeaderLines and the ForwardLines; the
// poster adds the tail.
[[nodiscard]] base::Status PrepareForwardBody(const std::string& path,
                                              const reader::ReaderState& state,
                                              const hudson::MessageHeader& shown,
                                              const std::string* stored_text = nullptr);

}  // namespace compose
