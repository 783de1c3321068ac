#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"

namespace echo {

// Lines of the shown message are wrapped at this width.
inline constexpr std::size_t kWrapWidth = 80;
// A control line is kept whole up to this length; what follows is dropped.
inline constexpr std::size_t kMaxControlLine = 255;
// Lines 0..3 of a shown message are its header block.
inline constexpr uint16_t kHeaderLineCount = 4;

// True when `line` is a quoted line: its first ">" comes before its first
// space. A line without a space is a quote when it has a ">", unless it
// begins with a space (after dropping one leading space the rest is tested).
bool IsQuoteLine(std::string_view line);

// The address to answer, from a MSGID value: the value up to and including
// its first space (empty without one), cut at its first "@".
std::string ReplyAddressOf(std::string_view msgid_value);

// Text block `index` (from 1) of the shown message.
using TextBlockSource = std::function<std::string(uint16_t index)>;

// Splits blocks 1..num_blocks into the display lines of the shown echo
// message, after its four header lines: RowTables[vmEchoMessage] rows 4..,
// their LineKind (quoted, normal, or hidden when ShowHidden is on), and
// RowCount[vmEchoMessage]. CR and LF each end a line (so CR LF gives an empty
// line after each), 8Dh and 8Ah are skipped, lines wrap at 80 at their last
// space or are cut hard without one. That is for a CP437 message; a message
// whose CHRS or CHARSET line names another set (charset::CharsetOfText) is
// made in that set: RowCharset[vmEchoMessage] says which, its text rows are
// UTF-8 wrapped by display columns by the same rule, 8Dh and 8Ah are the
// letters they are there, and a byte that is no character is U+FFFD. A line starting with 01h is a control
// line: it is never wrapped, it is kept without its 01h in the first free
// HiddenLines slot, a MSGID line sets MsgidValue and ReplyAddress, and with
// ShowHidden it is shown in 80-column pieces. A last line without a line end
// is not shown. With 1000 lines and blocks left, the warning box says so
// and the rest is dropped. Returns false when the text was cut that way.
bool AssembleMessageText(reader::ReaderState& state, uint16_t num_blocks,
                         const TextBlockSource& block, reader::Reporter& reporter);

// Called with every control line (its 01h included) as it is stored.
using ControlLineHook = std::function<void(std::string_view control_line)>;

// The same assembly of one whole text into the display lines of `mode`
// (the netmail viewer's), `hook` seeing each control line. When the table
// fills with text left, the warning box says so, the rest is dropped and
// false is returned.
bool AssembleTextLines(reader::ReaderState& state, uint16_t mode, std::string_view text,
                       const ControlLineHook& hook, reader::Reporter& reporter);

std::string TooManyLinesText();

}  // namespace echo
