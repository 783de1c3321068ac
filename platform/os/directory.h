#pragma once

#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace os {

// The process's current directory, or the error that prevents knowing it
// (for example, it was removed).
base::Result<std::string> CurrentDirectory();

// Makes `path` the current directory. The status code is the errno value;
// the message names the directory and the reason.
base::Status ChangeDirectory(std::string_view path);

}  // namespace os
