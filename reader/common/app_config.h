#pragma once

#include "ftn/config/app_config.h"

namespace reader {

// The reader keeps what ZOLT.CTL says in its state under its own names.
using config::AppConfig;
using config::AreaRecord;
using config::kMaxAkas;
using config::kMaxAreas;
using config::kMaxIgnores;
using config::kMaxOrigins;
using config::kMaxTextListLines;
using config::Name35;
using config::Text70;
using config::Text80;

}  // namespace reader
