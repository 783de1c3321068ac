#pragma once

#include <string>
#include <string_view>

#include "ftn/config/configuration.h"
#include "ftn/config/mail_settings.h"

namespace mail {

// Where a job's lines go: the program writes each to stdout and appends it,
// dated, to the Log file; tests keep them.
class MailLog {
 public:
  virtual ~MailLog() = default;
  virtual void Line(std::string_view text) = 0;
};

// Everything a zoltmail subcommand works from, loaded and checked by the
// program before the subcommand runs. Each subcommand is one function that
// takes a MailJob and returns the program's exit code: 0 when all went
// well, 1 when anything was kept as bad or could not be written.
struct MailJob {
  config::Configuration configuration;  // ZOLT.CTL
  MailSettings settings;                // ZOLTMAIL.CFG
  std::string control_folder;           // the folder of ZOLT.CTL (and of ZOLTMAIL.CFG)
  MailLog* log = nullptr;               // never null while a subcommand runs
};

}  // namespace mail
