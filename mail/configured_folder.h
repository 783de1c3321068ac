#pragma once

#include <string>
#include <string_view>

#include "mail/mail_job.h"

namespace mail {

// A folder as ZOLT.CTL or ZOLTMAIL.CFG names it; one that is not absolute
// is taken from the folder of ZOLT.CTL, where the reader runs.
std::string ConfiguredFolder(const MailJob& job, std::string_view folder);

}  // namespace mail
