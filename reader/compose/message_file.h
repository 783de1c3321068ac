#pragma once

#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"

namespace compose {

// Message to file: the shown message as displayed, for the user's own tools.
enum class OutputMode { kCreate, kAppend };
inline constexpr std::string_view kMessageToFileText = "Message to file";

// Whether the display lines of `view` fill the viewer's table, so that the
// text may go on past the lines shown: what is written from them is then
// only part of the message.
bool OnlyPartShown(const reader::ReaderState& state, uint16_t view);

// Creates the file anew or appends to it: a line holding a form feed, then
// every display line of the current view mode, the header block included,
// a control line shown by the hidden-lines switch with "@" in front. Lines
// end in LF; with `utf8` the text is UTF-8, else the code page as stored
// (a message in another set than CP437: its own set, what it has no byte for
// as "?").
// Shows the "Message to file" box while it writes. Fails, naming the file
// and the reason, when it cannot be created, written or closed.
[[nodiscard]] base::Status WriteMessageToFile(const std::string& path, OutputMode mode,
                                              const reader::ReaderState& state, bool utf8,
                                              reader::Progress& progress);

}  // namespace compose
