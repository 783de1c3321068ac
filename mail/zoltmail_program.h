#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "mail/mail_job.h"
#include "platform/base/status.h"
#include "platform/os/clock.h"

namespace mail {

extern const char* const kUsage;

// Loads ZOLT.CTL from `control_path` (its folder is the job's control
// folder) and ZOLTMAIL.CFG beside it, and checks what the subcommands rely
// on: the addresses, the base and netmail folders. The first fault is one
// line naming the file, the line where there is one, and the problem.
base::Status LoadMailJob(const std::string& control_path, MailJob& job);

// The program: `zoltmail toss|scan|pack|link [-c FILE]` (the words after
// the program's name). Messages go to `out`, errors to `err`; returns the
// exit code: 0 all went well, 1 a fault (nothing touched when the settings
// are at fault), 2 a command line that is not understood.
int RunZoltmail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const os::Clock& clock);

}  // namespace mail
