#pragma once

#include <string>

#include "platform/base/status.h"

namespace mail {

// Every byte of the file at `path`. The error names the file and why.
base::Result<std::string> ReadWholeFile(const std::string& path);

}  // namespace mail
