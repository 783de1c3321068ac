#pragma once

#include <string_view>

#include "platform/base/status.h"

namespace hudson {

// Makes DIR (and its parents) if needed and an empty base in it: MSGINFO.BBS
// of 406 zero bytes and the other four files empty. Refused when DIR already
// holds any of the five files, in any letter case, so that a base is never
// emptied by it.
[[nodiscard]] base::Status CreateBase(std::string_view dir);

}  // namespace hudson
