#pragma once

// A small Hudson base for the tests of the scan, the pack and the link:
// messages posted through the base's own writer, texts read back whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "ftn/hudson/message_base.h"
#include "ftn/hudson/test_support.h"

namespace mail::testing {

struct Posting {
  uint8_t board = 1;
  std::string from = "Elin Vasko";
  std::string to = "All";
  std::string subject = "Hello";
  std::string text = "Hello there.\r";  // stored as it stands (no line feeds)
  std::string date = "01-04-27";
  std::string time = "10:30";
  uint8_t msg_attr = hudson::kAttrLocal | hudson::kAttrUnmoved;
};

class BaseFixture {
 public:
  BaseFixture() : base_(reporter_) {
    hudson::testing::MakeEmptyBase(dir_);
    base_.Open(dir_.path());
  }

  const std::string& dir() const { return dir_.path(); }
  hudson::MessageBase& base() { return base_; }
  hudson::testing::RecordingReporter& reporter() { return reporter_; }

  // Appends the posting with the next number; returns the number.
  uint16_t Post(const Posting& p) {
    hudson::testing::WriteFileText(dir_.File("text.tmp"), p.text);
    hudson::MessageHeader h;
    h.MsgNum = static_cast<uint16_t>(base_.HighestNumber() + 1);
    h.Board = p.board;
    h.MsgAttr = p.msg_attr;
    h.WhoFrom.Set(p.from);
    h.WhoTo.Set(p.to);
    h.Subject.Set(p.subject);
    h.PostDate.Set(p.date);
    h.PostTime.Set(p.time);
    EXPECT_TRUE(base_.AppendMessage(h, p.text.empty() ? "" : dir_.File("text.tmp"), "").ok());
    return h.MsgNum;
  }

  // The header of message `number`, read from the files.
  hudson::MessageHeader Header(uint16_t number) {
    const int32_t record = base_.FindMessage(number);
    if (record < 0) return {};
    return base_.ReadHeader(static_cast<uint16_t>(record));
  }
  void WriteHeader(uint16_t number, const hudson::MessageHeader& header) {
    base_.WriteHeader(static_cast<uint16_t>(base_.FindMessage(number)), header);
  }

  // The whole text of a header's blocks.
  std::string Text(const hudson::MessageHeader& header) {
    std::string text;
    for (uint16_t i = 1; i <= header.NumBlocks; ++i) {
      text += base_.ReadTextBlock(header, i).view();
    }
    return text;
  }

  // Closes and opens the base again, as after another program changed it.
  void Reopen() {
    base_.Close();
    base_.Open(dir_.path());
  }

 private:
  hudson::testing::TempDir dir_;
  hudson::testing::RecordingReporter reporter_;
  hudson::MessageBase base_;
};

}  // namespace mail::testing
