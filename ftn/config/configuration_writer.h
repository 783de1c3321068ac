#pragma once

#include <string>

#include "ftn/config/configuration.h"
#include "platform/base/status.h"

namespace config {

// Status code of WriteConfiguration: a value that the reader would read as
// something else (a comment, a list's end, a line break, a board out of
// range). The message names the value.
inline constexpr int kConfigUnwritable = 4;

// ZOLT.CTL's text for `configuration`, the inverse of ParseConfiguration: the
// values in the order the reader reads them, each line ended by CR LF, every
// list closed by its "." line, a comment line before each group. AKAs, origin
// lines and ignore entries are written up to the last one that is not empty;
// areas 1..AreaCount; the header, reply and footer lists by their counts.
[[nodiscard]] base::Result<std::string> WriteConfiguration(const Configuration& configuration);

}  // namespace config
