#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ftn/common/reporter.h"

namespace ftn {

// A Reporter for tests: keeps every box it is asked to show and answers
// `answer` (Esc by default, the only way to close a box without buttons).
class RecordingReporter final : public Reporter {
 public:
  struct Box {
    BoxKind kind;
    std::string text;
    BoxButtons buttons;
  };

  uint16_t Show(BoxKind kind, std::string_view text, BoxButtons buttons) override {
    boxes.push_back({kind, std::string(text), buttons});
    return answer;
  }

  std::vector<Box> boxes;
  uint16_t answer = 11;  // cmCancel
};

}  // namespace ftn
