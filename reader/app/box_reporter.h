#pragma once

#include <cstdint>
#include <string_view>

#include "reader/common/reporter.h"

namespace tv {
class Program;
}

namespace reader {

// The framework's options word for a box of `kind` with `buttons`.
uint16_t MessageBoxOptions(BoxKind kind, BoxButtons buttons);

// Reports to the user in the framework's message boxes: the kind gives the
// title ("Error", "Warning", "Information", "Confirm"), the button set the
// buttons; a text that begins with the centring byte 03h is centred, and a
// CR (0Dh) starts a new line.
class BoxReporter final : public Reporter {
 public:
  explicit BoxReporter(tv::Program& program) : program_(program) {}
  uint16_t Show(BoxKind kind, std::string_view text, BoxButtons buttons) override;

 private:
  tv::Program& program_;
};

}  // namespace reader
