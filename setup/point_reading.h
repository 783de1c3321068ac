#pragma once

#include <string>

#include "platform/base/status.h"
#include "setup/point_setup.h"

namespace setup {

// How reading an existing point went.
enum class PointFound {
  kNew,       // no ZOLT.CTL: the point starts from the defaults
  kRead,      // ZOLT.CTL read by the reader's loader
  kRejected,  // ZOLT.CTL is there but the loader refused it: `reason` says why
};

struct ReadPoint {
  PointSetup point;
  PointFound found = PointFound::kNew;
  std::string reason;  // the loader's message, naming the line where it can
};

// The point in `folder` (absolute): the defaults for a new point with
// `editor`, then what ZOLT.CTL says (read by the reader's own loader) and the
// boss, host, password and mail folders of its binkd.conf. A rejected
// ZOLT.CTL leaves the defaults.
ReadPoint ReadExistingPoint(const std::string& folder, const std::string& editor);

}  // namespace setup
