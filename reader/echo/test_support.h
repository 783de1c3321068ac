#pragma once

// Helpers shared by this folder's tests.

#include <string>
#include <string_view>
#include <vector>

#include "reader/common/reporter.h"
#include "reader/hudson/message_header.h"

namespace echo::testing {

struct HeaderSpec {
  uint16_t number = 1;
  std::string_view from = "Joe Point";
  std::string_view to = "All";
  std::string_view subject = "Hello";
  std::string_view date = "03-07-95";
  uint8_t attr = 0;
  uint16_t prev = 0;
  uint16_t next = 0;
  uint8_t board = 1;
};

inline hudson::MessageHeader MakeHeader(const HeaderSpec& s) {
  hudson::MessageHeader h;
  h.MsgNum = s.number;
  h.WhoFrom.Set(s.from);
  h.WhoTo.Set(s.to);
  h.Subject.Set(s.subject);
  h.PostDate.Set(s.date);
  h.PostTime.Set("12:34");
  h.MsgAttr = s.attr;
  h.PrevReply = s.prev;
  h.NextReply = s.next;
  h.Board = s.board;
  return h;
}

// Records every box and progress call as a line of text.
class Recorder final : public reader::Reporter, public reader::Progress {
 public:
  uint16_t Show(reader::BoxKind kind, std::string_view text, reader::BoxButtons) override {
    const char* name = kind == reader::BoxKind::kError     ? "error"
                       : kind == reader::BoxKind::kWarning ? "warning"
                       : kind == reader::BoxKind::kInformation ? "information"
                                                               : "confirmation";
    boxes.push_back(std::string(name) + ": " + std::string(text));
    return 10;  // cmOK
  }
  void ShowProgress(std::string_view text, uint16_t maximum) override {
    progress.push_back("show " + std::string(text) + " " + std::to_string(maximum));
  }
  void StepProgress(uint16_t position) override { steps.push_back(position); }
  void CloseProgress() override { progress.push_back("close"); }

  std::vector<std::string> boxes;
  std::vector<std::string> progress;
  std::vector<uint16_t> steps;
};

}  // namespace echo::testing
