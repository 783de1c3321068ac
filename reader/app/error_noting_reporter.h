#pragma once

#include <cstdint>
#include <string_view>

#include "reader/common/reporter.h"

namespace reader {

// Passes every box on to another reporter and remembers whether an error
// box was among them, so that the end of the run can say where the errors
// came from.
class ErrorNotingReporter final : public Reporter {
 public:
  explicit ErrorNotingReporter(Reporter& shown) : shown_(shown) {}

  uint16_t Show(BoxKind kind, std::string_view text, BoxButtons buttons) override {
    if (kind == BoxKind::kError) error_shown_ = true;
    return shown_.Show(kind, text, buttons);
  }
  bool error_shown() const { return error_shown_; }

 private:
  Reporter& shown_;
  bool error_shown_ = false;
};

}  // namespace reader
