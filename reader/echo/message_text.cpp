#include "reader/echo/message_text.h"

namespace echo {
namespace {

constexpr char kControl = '\x01';
constexpr std::string_view kMsgidPrefix = "\x01MSGID:";
// "\x01MSGID: " is eight characters; the value follows.
constexpr std::size_t kMsgidValueStart = 8;

class Assembler {
 public:
  Assembler(reader::ReaderState& state)
      : state_(state),
        rows_(state.Rows(reader::vmEchoMessage)),
        count_(state.RowCount[reader::vmEchoMessage]) {}

  bool Full() const { return count_ >= reader::kMaxLines; }

  // Feeds one block; stops early when the line table is full.
  void Feed(std::string_view block) {
    for (char c : block) {
      if (c == '\r' || c == '\n') {
        EndLine();
        if (Full()) return;
      } else if (c == '\x8D' || c == '\x8A') {
        continue;
      } else if (!line_.empty() && line_.front() == kControl) {
        // Control lines are kept whole so that none of them leaks into the
        // shown or quoted text.
        if (line_.size() < kMaxControlLine) line_ += c;
      } else if (line_.size() < kWrapWidth) {
        line_ += c;
      } else {
        if (Full()) return;
        const uint8_t kind = TextKind(line_);
        const std::size_t space = line_.rfind(' ');
        if (space != std::string::npos) {
          Add(line_.substr(0, space), kind);
          line_ = line_.substr(space + 1);
        } else {
          Add(line_, kind);
          line_.clear();
        }
        line_ += c;
      }
    }
  }

 private:
  static uint8_t TextKind(std::string_view line) {
    return IsQuoteLine(line) ? reader::lkQuoted : reader::lkNormal;
  }

  void Add(std::string text, uint8_t kind) {
    if (Full()) return;
    rows_[count_] = std::move(text);
    state_.LineKind[count_] = kind;
    ++count_;
  }

  void EndLine() {
    if (!line_.empty() && line_.front() == kControl) {
      StoreControlLine();
    } else {
      Add(line_, TextKind(line_));
    }
    line_.clear();
  }

  void StoreControlLine() {
    if (line_.starts_with(kMsgidPrefix)) {
      state_.MsgidValue = line_.size() > kMsgidValueStart ? line_.substr(kMsgidValueStart) : "";
      state_.ReplyAddress = ReplyAddressOf(state_.MsgidValue);
    }
    const std::string text = line_.substr(1);
    for (int i = 0; i < reader::kMaxHiddenLines; ++i) {
      if (!state_.HiddenLineUsed[i]) {
        state_.HiddenLines[i] = text;
        state_.HiddenLineUsed[i] = true;
        break;
      }
    }
    if (!state_.ShowHidden) return;
    std::size_t from = 0;
    do {
      Add(text.substr(from, kWrapWidth), reader::lkHidden);
      from += kWrapWidth;
    } while (from < text.size());
  }

  reader::ReaderState& state_;
  reader::RowTable& rows_;
  uint16_t& count_;
  std::string line_;
};

}  // namespace

bool IsQuoteLine(std::string_view line) {
  const std::size_t quote = line.find('>');
  if (quote == std::string_view::npos) return false;
  const bool leading_space = !line.empty() && line.front() == ' ';
  if (leading_space) line.remove_prefix(1);
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return !leading_space;
  return line.find('>') < space;
}

std::string ReplyAddressOf(std::string_view msgid_value) {
  const std::size_t space = msgid_value.find(' ');
  if (space == std::string_view::npos) return {};
  std::string_view address = msgid_value.substr(0, space + 1);
  return std::string(address.substr(0, address.find('@')));
}

std::string TooManyLinesText() {
  return std::string(1, reader::kCentre) +
         "There are too many lines in this message, only the first 1000 will be displayed";
}

bool AssembleMessageText(reader::ReaderState& state, uint16_t num_blocks,
                         const TextBlockSource& block, reader::Reporter& reporter) {
  state.RowCount[reader::vmEchoMessage] = kHeaderLineCount;
  Assembler assembler(state);
  for (uint32_t i = 1; i <= num_blocks; ++i) {
    if (assembler.Full()) {
      reporter.Warning(TooManyLinesText());
      return false;
    }
    assembler.Feed(block(static_cast<uint16_t>(i)));
  }
  return true;
}

}  // namespace echo
