#pragma once

#include <string_view>

#include "ftn/common/reporter.h"
#include "mail/mail_job.h"

namespace mail {

// A Reporter for the libraries the subcommands use: what they would show
// in a box becomes a line of the job's log, and the answer is OK.
class LogReporter final : public ftn::Reporter {
 public:
  explicit LogReporter(MailLog& log) : log_(log) {}
  uint16_t Show(ftn::BoxKind, std::string_view text, ftn::BoxButtons) override {
    if (!text.empty() && text.front() == ftn::kCentre) text.remove_prefix(1);
    log_.Line(text);
    ++shown_;
    return kOk;
  }
  int shown() const { return shown_; }

 private:
  static constexpr uint16_t kOk = 10;  // cmOK
  MailLog& log_;
  int shown_ = 0;
};

}  // namespace mail
