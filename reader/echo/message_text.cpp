/*
 * Splits message text into display rows, keeping control lines apart from the text that is shown.
 * Both entry points first set the row count to just after the header, then feed an Assembler that
 * writes straight into the ReaderState. It carries the unfinished line from one Feed call to the
 * next, so a line may span blocks. Each finished line becomes rows, or goes through the hook, the
 * MSGID fields and the hidden store.
 */
#include "reader/echo/message_text.h"

namespace echo {
namespace {

constexpr char kControl = '\x01';
constexpr std::string_view kMsgidPrefix = "\x01MSGID:";
// "\x01MSGID: " is eight characters; the value follows.
constexpr std::size_t kMsgidValueStart = 8;

class Assembler {
 public:
  // Rows and count are held by reference, so the count in the state is current after each added
  // row. The hook is also a reference and must outlive the assembler.
  Assembler(reader::ReaderState& state, uint16_t mode, const ControlLineHook& hook)
      : state_(state), rows_(state.Rows(mode)), count_(state.RowCount[mode]), hook_(hook) {}

  bool Full() const { return count_ >= reader::kMaxLines; }

  // Feeds one piece of the text; stops early when the line table is full.
  // Returns false when it stopped with bytes of the piece left.
  bool Feed(std::string_view block) {
    for (std::size_t i = 0; i < block.size(); ++i) {
      const char c = block[i];
      if (c == '\r' || c == '\n') {
        EndLine();
        if (Full()) return i + 1 == block.size();
      } else if (c == '\x8D' || c == '\x8A') {
        // These bytes are dropped before the control-line test, so they vanish from control lines
        // too.
        continue;
      } else if (!line_.empty() && line_.front() == kControl) {
        // Control lines are kept whole so that none of them leaks into the
        // shown or quoted text.
        if (line_.size() < kMaxControlLine) line_ += c;
      } else if (line_.size() < kWrapWidth) {
        line_ += c;
      } else {
        if (Full()) return false;
        // The kind is taken from the line before it is cut, while the remainder is judged afresh
        // when it ends or wraps again.
        const uint8_t kind = TextKind(line_);
        const std::size_t space = line_.rfind(' ');
        // The space at the break is dropped. With 75 letters, a space and "bbbb", an 81st
        // character leaves a row of 75 and carries "bbbb" on.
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
    return true;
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
    // The hook runs before a slot is sought, so it sees control lines even when the store is full.
    if (hook_) hook_(line_);
    if (line_.starts_with(kMsgidPrefix)) {
      state_.MsgidValue = line_.size() > kMsgidValueStart ? line_.substr(kMsgidValueStart) : "";
      state_.ReplyAddress = ReplyAddressOf(state_.MsgidValue);
    }
    const std::string text = line_.substr(1);
    // Slots already in use are left alone; with none free the line is not stored but can still be
    // shown.
    for (int i = 0; i < reader::kMaxHiddenLines; ++i) {
      if (!state_.HiddenLineUsed[i]) {
        state_.HiddenLines[i] = text;
        state_.HiddenLineUsed[i] = true;
        break;
      }
    }
    if (!state_.ShowHidden) return;
    std::size_t from = 0;
    // The body runs at least once, so a line holding just the 01h shows as one empty row.
    do {
      Add(text.substr(from, kWrapWidth), reader::lkHidden);
      from += kWrapWidth;
    } while (from < text.size());
  }

  reader::ReaderState& state_;
  reader::RowTable& rows_;
  uint16_t& count_;
  const ControlLineHook& hook_;
  std::string line_;
};

}  // namespace

bool IsQuoteLine(std::string_view line) {
  const std::size_t quote = line.find('>');
  if (quote == std::string_view::npos) return false;
  const bool leading_space = !line.empty() && line.front() == ' ';
  // Only one space is forgiven: " > x" is a quote, but "  > x" still has a space ahead of the
  // mark.
  if (leading_space) line.remove_prefix(1);
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return !leading_space;
  return line.find('>') < space;
}

std::string ReplyAddressOf(std::string_view msgid_value) {
  const std::size_t space = msgid_value.find(' ');
  if (space == std::string_view::npos) return {};
  // The space stays in the result when there is no "@": "2:5020/1.5 1234abcd" gives "2:5020/1.5 ".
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
  const ControlLineHook no_hook;
  Assembler assembler(state, reader::vmEchoMessage, no_hook);
  // The counter is wider than num_blocks so that it can pass 65535 and end the loop.
  for (uint32_t i = 1; i <= num_blocks; ++i) {
    // Fullness is tested before a block is fetched, so the warning depends on blocks remaining,
    // not on Feed's result.
    if (assembler.Full()) {
      reporter.Warning(TooManyLinesText());
      return false;
    }
    (void)assembler.Feed(block(static_cast<uint16_t>(i)));
  }
  return true;
}

bool AssembleTextLines(reader::ReaderState& state, uint16_t mode, std::string_view text,
                       const ControlLineHook& hook, reader::Reporter& reporter) {
  state.RowCount[mode] = kHeaderLineCount;
  Assembler assembler(state, mode, hook);
  if (assembler.Feed(text)) return true;
  reporter.Warning(TooManyLinesText());
  return false;
}

}  // namespace echo
