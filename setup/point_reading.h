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
  // zoltmail's parser refused ZOLTMAIL.CFG: why. Its values then come from
  // binkd.conf and the defaults.
  std::string mail_reason;
};

// The point in `folder` (absolute): the defaults for a new point with
// `editor`, then what ZOLT.CTL says (read by the reader's own loader), the
// boss's host and port from binkd.conf, and ZOLTMAIL.CFG (read by zoltmail's
// own parser; without it, the boss, password and mail folders of
// binkd.conf). A rejected ZOLT.CTL leaves the defaults.
ReadPoint ReadExistingPoint(const std::string& folder, const std::string& editor);

}  // namespace setup
