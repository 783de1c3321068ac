#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "mail/mail_job.h"
#include "platform/os/clock.h"

namespace mail {

// The program's MailLog: each line to `out` as it is, and to the Log file
// (when one is set) after the date, the time and the subcommand:
// "2027-01-05 06:30:12 toss: 0001abcd.pkt from 2:280/1: tossed 3, ...".
class StreamMailLog final : public MailLog {
 public:
  StreamMailLog(std::ostream& out, const os::Clock& clock, std::string command);
  ~StreamMailLog() override;
  StreamMailLog(const StreamMailLog&) = delete;
  StreamMailLog& operator=(const StreamMailLog&) = delete;

  // Opens the Log file for appending; the error names it.
  [[nodiscard]] base::Status OpenLogFile(const std::string& path);
  void Line(std::string_view text) override;

 private:
  std::ostream& out_;
  const os::Clock& clock_;
  std::string command_;
  std::FILE* file_ = nullptr;
};

}  // namespace mail
