#pragma once

#include "ftn/common/reporter.h"

namespace reader {

// The reader reaches the user through the data layers' interfaces under its
// own names.
using ftn::BoxButtons;
using ftn::BoxKind;
using ftn::kCentre;
using ftn::NoProgress;
using ftn::Progress;
using ftn::Reporter;

}  // namespace reader
