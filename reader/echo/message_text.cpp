#include "reader/echo/message_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ftn/charset/charset_line.h"
#include "platform/tv/terminal/char_width.h"
#include "reader/echo/shown_rows.h"

namespace echo {
namespace {

constexpr char kControl = '\x01';
constexpr std::string_view kMsgidPrefix = "\x01MSGID:";
// "\x01MSGID: " is eight characters; the value follows.
constexpr std::size_t kMsgidValueStart = 8;

// Splits a message text into rows. A CP437 message is split byte by byte as
// it comes, its rows the bytes as stored. A message in any other set is
// gathered a line at a time: its control lines keep their bytes, a text line
// is decoded and wrapped by display columns into UTF-8 rows.
class Assembler {
 public:
  Assembler(reader::ReaderState& state, uint16_t mode, const ControlLineHook& hook,
            charset::Charset set)
      : state_(state),
        rows_(state.Rows(mode)),
        count_(state.RowCount[mode]),
        hook_(hook),
        shown_(set),
        decoder_(set) {
    state.RowCharset[mode] = set;
  }

  bool Full() const { return count_ >= reader::kMaxLines; }

  // Whether a control line that can name the message's set (CHRS, CHARSET,
  // CODEPAGE) has been stored since the last call.
  bool TakeCharsetNamed() { return std::exchange(charset_named_, false); }

  // Takes back what the assembly did: the rows after the header block and
  // the control-line slots it filled.
  void Undo() {
    count_ = kHeaderLineCount;
    for (int slot : filled_slots_) {
      state_.HiddenLines[slot].clear();
      state_.HiddenLineUsed[slot] = false;
    }
    filled_slots_.clear();
    line_.clear();
    charset_named_ = false;
  }

  // Feeds one piece of the text; stops early when the line table is full.
  // Returns false when it stopped with bytes of the piece left.
  bool Feed(std::string_view block) { return shown_.utf8() ? FeedLines(block) : FeedBytes(block); }

 private:
  bool FeedBytes(std::string_view block) {
    for (std::size_t i = 0; i < block.size(); ++i) {
      const char c = block[i];
      if (c == '\r' || c == '\n') {
        EndLine();
        if (Full()) return i + 1 == block.size();
      } else if (c == '\x8D' || c == '\x8A') {
        continue;
      } else if (!line_.empty() && line_.front() == kControl) {
        // Control lines are kept whole so that none of them leaks into the
        // shown or quoted text.
        if (line_.size() < kMaxControlLine) line_ += c;
      } else if (line_.size() < kWrapWidth) {
        line_ += c;
      } else {
        if (Full()) return false;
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
    return true;
  }

  // 8Dh and 8Ah are letters in the other sets; CR and LF end a line in
  // every set (no byte of a UTF-8 sequence is below 80h).
  // Where the next CR or LF from `at` is.
  static std::size_t LineEnd(std::string_view block, std::size_t at) {
    const std::size_t cr = block.find('\r', at);
    const std::size_t lf =
        block.substr(0, cr == std::string_view::npos ? block.size() : cr).find('\n', at);
    return lf != std::string_view::npos ? lf : cr;
  }

  bool FeedLines(std::string_view block) {
    std::size_t at = 0;
    while (at < block.size()) {
      const std::size_t end = LineEnd(block, at);
      const std::string_view piece =
          block.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
      if (line_.empty() && end != std::string_view::npos &&
          (piece.empty() || piece.front() != kControl)) {
        // A whole text line in the block: wrapped from where it is.
        if (!WrapByColumns(piece)) return false;
        if (Full()) return end + 1 == block.size();
        at = end + 1;
        continue;
      }
      if (line_.empty() && !piece.empty() && piece.front() == kControl) {
        line_.assign(piece.substr(0, kMaxControlLine));
      } else if (!line_.empty() && line_.front() == kControl) {
        if (line_.size() < kMaxControlLine) {
          line_.append(piece.substr(0, kMaxControlLine - line_.size()));
        }
      } else {
        line_.append(piece);
      }
      if (end == std::string_view::npos) return true;
      if (!EndDecodedLine()) return false;
      if (Full()) return end + 1 == block.size();
      at = end + 1;
    }
    return true;
  }

  // Returns false when the table filled with rows of the line left.
  bool EndDecodedLine() {
    if (!line_.empty() && line_.front() == kControl) {
      StoreControlLine();
      line_.clear();
      return true;
    }
    const bool whole = WrapByColumns(line_);
    line_.clear();
    return whole;
  }

  // The wrap rule of the byte rows, by columns: a character that would go
  // past column 80 wraps the row at its last blank (which is dropped), or
  // cuts it hard without one. A wide character never straddles the edge; a
  // combining mark (no column) stays on the row of the character it marks.
  // The rows are made in UTF-8 as the characters come.
  bool WrapByColumns(std::string_view bytes) {
    // Most lines fit the width: a UTF-8 line without a broken sequence is
    // then its row as it is.
    if (shown_.set() == charset::Charset::kUtf8) {
      const std::optional<std::size_t> columns = ValidUtf8Columns(bytes);
      if (columns && *columns <= kWrapWidth) {
        if (Full()) return false;
        AddInPlace(bytes, TextKind(bytes));
        return true;
      }
    }
    const tv::KindLookup kind_of;
    std::string& row = row_;
    row.clear();
    std::size_t columns = 0;
    // The last blank of the row: where it is in the row and the columns
    // before it.
    std::size_t blank = std::string::npos;
    std::size_t blank_columns = 0;
    const bool whole = decoder_.Decode(bytes, [&](char32_t c) {
      const auto width = static_cast<std::size_t>(ColumnsOf(c, kind_of));
      while (columns + width > kWrapWidth && !row.empty()) {
        if (Full()) return false;
        // The kind is that of the whole row, as for the byte rows.
        const uint8_t kind = TextKind(row);
        if (blank != std::string::npos) {
          AddInPlace(std::string_view(row).substr(0, blank), kind);
          row.erase(0, blank + 1);
          columns -= blank_columns + 1;
          blank = std::string::npos;  // the rest after the last blank has none
        } else {
          AddInPlace(row, kind);
          row.clear();
          columns = 0;
        }
      }
      if (c == U' ') {
        blank = row.size();
        blank_columns = columns;
      }
      AppendToRow(c, row);
      columns += width;
      return true;
    });
    if (!whole || Full()) return false;
    AddInPlace(row, TextKind(row));
    return true;
  }

  static bool NamesCharset(std::string_view control_line) {
    if (charset::ParseCharsetLine(control_line)) return true;
    std::string_view keyword =
        control_line.substr(1, std::min<std::size_t>(control_line.size() - 1, 8));
    std::string upper(keyword);
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper == "CODEPAGE";
  }

  static uint8_t TextKind(std::string_view line) {
    return IsQuoteLine(line) ? reader::lkQuoted : reader::lkNormal;
  }

  void Add(std::string text, uint8_t kind) {
    if (Full()) return;
    rows_[count_] = std::move(text);
    state_.LineKind[count_] = kind;
    ++count_;
  }

  // The same, the row's storage kept for the text.
  void AddInPlace(std::string_view text, uint8_t kind) {
    if (Full()) return;
    rows_[count_].assign(text);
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
    if (hook_) hook_(line_);
    if (NamesCharset(line_)) charset_named_ = true;
    if (line_.starts_with(kMsgidPrefix)) {
      state_.MsgidValue = line_.size() > kMsgidValueStart ? line_.substr(kMsgidValueStart) : "";
      state_.ReplyAddress = ReplyAddressOf(state_.MsgidValue);
    }
    const std::string text = line_.substr(1);
    for (int i = 0; i < reader::kMaxHiddenLines; ++i) {
      if (!state_.HiddenLineUsed[i]) {
        state_.HiddenLines[i] = text;
        state_.HiddenLineUsed[i] = true;
        filled_slots_.push_back(i);
        break;
      }
    }
    if (!state_.ShowHidden) return;
    if (shown_.utf8()) {
      ShowDecodedControlLine(text);
      return;
    }
    std::size_t from = 0;
    do {
      Add(text.substr(from, kWrapWidth), reader::lkHidden);
      from += kWrapWidth;
    } while (from < text.size());
  }

  // A control line shown in pieces of 80 columns, decoded only for display.
  void ShowDecodedControlLine(std::string_view text) {
    const charset::Decoded decoded = shown_.converter().Decode(shown_.set(), text);
    const tv::KindLookup kind_of;
    std::string piece;
    std::size_t columns = 0;
    for (char32_t c : decoded.text) {
      const auto width = static_cast<std::size_t>(tv::WidthOfKind(kind_of(c)));
      if (columns + width > kWrapWidth && !piece.empty()) {
        Add(std::move(piece), reader::lkHidden);
        piece.clear();
        columns = 0;
      }
      charset::AppendUtf8(c, piece);
      columns += width;
    }
    Add(std::move(piece), reader::lkHidden);
  }

  reader::ReaderState& state_;
  reader::RowTable& rows_;
  uint16_t& count_;
  const ControlLineHook& hook_;
  ShownRows shown_;
  CharacterDecoder decoder_;
  std::string line_;
  std::string row_;  // the row being made of a decoded line
  std::vector<int> filled_slots_;
  bool charset_named_ = false;
};

// The assembly of a whole text in its set.
bool AssembleIn(charset::Charset set, reader::ReaderState& state, uint16_t mode,
                std::string_view text, const ControlLineHook& hook, reader::Reporter& reporter) {
  state.RowCount[mode] = kHeaderLineCount;
  Assembler assembler(state, mode, hook, set);
  if (assembler.Feed(text)) return true;
  reporter.Warning(TooManyLinesText());
  return false;
}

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
  // The blocks are split as CP437 as they are read, and no block is read
  // once the table is full. A control line can name another set: then the
  // rows made so far are taken back and the whole text is made again in
  // that set.
  std::string text;
  charset::Charset set = charset::Charset::kCp437;
  {
    Assembler assembler(state, reader::vmEchoMessage, no_hook, charset::Charset::kCp437);
    uint32_t i = 1;
    for (; i <= num_blocks; ++i) {
      if (assembler.Full()) {
        reporter.Warning(TooManyLinesText());
        return false;
      }
      const std::string piece = block(static_cast<uint16_t>(i));
      text += piece;
      (void)assembler.Feed(piece);
      // Looked at again only when another such line has come.
      if (assembler.TakeCharsetNamed()) set = charset::CharsetOfText(text);
      if (RowsAreUtf8(set)) break;
    }
    if (i > num_blocks) return true;
    assembler.Undo();
    for (++i; i <= num_blocks; ++i) text += block(static_cast<uint16_t>(i));
  }
  return AssembleIn(set, state, reader::vmEchoMessage, text, no_hook, reporter);
}

bool AssembleTextLines(reader::ReaderState& state, uint16_t mode, std::string_view text,
                       const ControlLineHook& hook, reader::Reporter& reporter) {
  return AssembleIn(charset::CharsetOfText(text), state, mode, text, hook, reporter);
}

}  // namespace echo
