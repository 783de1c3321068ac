#pragma once

#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace os {

// Files read and written whole. Status codes are errno values; the texts
// name the file and why.

// Every byte of the file at `path`.
base::Result<std::string> ReadWholeFile(const std::string& path);

// Replaces (or creates) the file at `path` with `bytes` so that after a
// crash at any moment the file holds either its old bytes or all the new
// ones, never a part: the bytes go to a new file beside it, are flushed to
// the disk, and only then is it renamed over the old name (and the folder
// flushed, so that the rename itself survives). A link of that name is
// replaced, never written through. The new file is 0644. On an error the
// old file is untouched and the temporary file is removed.
base::Status WriteFileDurably(const std::string& path, std::string_view bytes);

}  // namespace os
