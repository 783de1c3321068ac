#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reader/common/reporter.h"

namespace config {

// A Reporter for tests: keeps every box it is asked to show and answers
// `answer` (Esc by default, the only way to close a box without buttons).
class RecordingReporter final : public reader::Reporter {
 public:
  struct Box {
    reader::BoxKind kind;
    std::string text;
    reader::BoxButtons buttons;
  };

  uint16_t Show(reader::BoxKind kind, std::string_view text, reader::BoxButtons buttons) override {
    boxes.push_back({kind, std::string(text), buttons});
    return answer;
  }

  std::vector<Box> boxes;
  uint16_t answer = 11;  // cmCancel
};

}  // namespace config
