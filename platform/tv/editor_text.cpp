/*
 * Keeps an editor's text, cursor, selection and one undoable change, and works out lines, words
 * and columns from the bytes. An edit goes through Replace, which checks the room, lets
 * RecordChange read the old text and cursor, has Apply change the buffer and tell the observer,
 * and then places the cursor. That order matters, because the undo record can't be built once the
 * bytes are gone. SetText and Undo call Apply directly and set the record themselves. Line and
 * column lookups keep no index: they scan the text on each call, so nothing has to be refreshed
 * after an edit.
 */
#include "platform/tv/editor_text.h"

#include <algorithm>

#include "platform/base/cp437.h"
#include "platform/tv/terminal/char_width.h"

namespace tv {
namespace {

// Continuation bytes have the form 10xxxxxx: A9h masks to 80h and passes, while the lead byte C3h
// masks to C0h and fails.
bool IsContinuation(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

// Whether a character goes with the one before it (a combining mark).
bool Joins(char32_t code) {
  const CharKind kind = KindOf(code);
  return kind == CharKind::kCombining || kind == CharKind::kFormat;
}

}  // namespace

EditorText::EditorText(int buffer_size) : buffer_(buffer_size) {}

void EditorText::SetText(std::string_view text) {
  const int limit = utf8_ ? utf8::CutAtCharacter(text, buffer_size())
                          : static_cast<int>(std::min<size_t>(text.size(), buffer_size()));
  // Going straight to Apply leaves no undo record, yet the observer still hears of the old text
  // going and the new text coming.
  Apply(0, length(), text.substr(0, limit));
  cursor_ = sel_start_ = sel_end_ = 0;
  undo_valid_ = undo_open_ = false;
  modified_ = false;
}

// Erasing first makes the room that the insertion may need. The observer therefore sees a
// replacement as two steps, and during both calls cursor_ and the selection still hold their
// values from before the edit. Empty deletions and insertions are not reported.
void EditorText::Apply(int start, int end, std::string_view text) {
  buffer_.Erase(start, end);
  if (observer_ != nullptr && end > start) observer_->TextDeleted(start, end);
  // The caller has checked that the text fits.
  if (!buffer_.Insert(start, text)) return;
  if (observer_ != nullptr && !text.empty()) {
    observer_->TextInserted(start, static_cast<int>(text.size()));
  }
}

void EditorText::SetCursor(int pos, bool extend) {
  pos = std::clamp(pos, 0, length());
  if (extend) {
    // The anchor is the selection end away from the cursor, so it must be found before cursor_
    // changes. With 3..7 selected and the cursor at 7, extending to 2 keeps 3 as the anchor and
    // selects 2..3.
    const int anchor = HasSelection() ? (cursor_ == sel_start_ ? sel_end_ : sel_start_) : cursor_;
    sel_start_ = std::min(anchor, pos);
    sel_end_ = std::max(anchor, pos);
  } else {
    sel_start_ = sel_end_ = pos;
  }
  // Moving away ends the run of joined typing, so the next edit starts a new undo record; a move
  // to the same place does not.
  if (pos != cursor_) undo_open_ = false;
  cursor_ = pos;
}

void EditorText::SetSelection(int start, int end, bool cursor_at_start) {
  start = std::clamp(start, 0, length());
  end = std::clamp(end, start, length());
  sel_start_ = start;
  sel_end_ = end;
  cursor_ = cursor_at_start ? start : end;
  undo_open_ = false;
}

bool EditorText::IsWordChar(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  // Bytes from 80h up count as word characters, so in UTF-8 text the lead and continuation bytes
  // of a character get the same answer.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         c >= 0x80;
}

int EditorText::LineStart(int pos) const {
  int p = std::clamp(pos, 0, length());
  while (p > 0 && !IsLineBreak(At(p - 1))) --p;
  return p;
}

int EditorText::LineEnd(int pos) const {
  int p = std::clamp(pos, 0, length());
  const int len = length();
  while (p < len && !IsLineBreak(At(p))) ++p;
  return p;
}

int EditorText::NextChar(int pos) const {
  const int len = length();
  if (pos >= len) return len;
  if (pos < 0) return 0;
  // At gives 0 past the end, so a CR as the last byte needs no bounds check here.
  if (At(pos) == '\r' && At(pos + 1) == '\n') return pos + 2;
  return utf8_ ? NextCharUtf8(pos) : pos + 1;
}

int EditorText::PrevChar(int pos) const {
  if (pos <= 0) return 0;
  pos = std::min(pos, length());
  if (pos >= 2 && At(pos - 1) == '\n' && At(pos - 2) == '\r') return pos - 2;
  return utf8_ ? PrevCharUtf8(pos) : pos - 1;
}

utf8::CharAt EditorText::CharAt(int pos) const {
  if (pos < 0 || pos >= length()) return {};
  if (!utf8_) return {base::Cp437ToUnicode(static_cast<uint8_t>(At(pos))), 1};
  char bytes[4];
  const int n = std::min(4, length() - pos);
  // The bytes are copied one by one because the gap may lie in the middle of the character, which
  // is at most four bytes long.
  for (int i = 0; i < n; ++i) bytes[i] = At(pos + i);
  return utf8::DecodeAt(std::string_view(bytes, n), 0);
}

int EditorText::NextCharUtf8(int pos) const {
  const int len = length();
  pos += CharAt(pos).length;
  // A mark at the start of a line has no character to join there, so the scan stops at a line
  // break.
  while (pos < len && !IsLineBreak(At(pos))) {
    const utf8::CharAt c = CharAt(pos);
    if (!Joins(c.code)) break;
    pos += c.length;
  }
  return pos;
}

int EditorText::PrevCharUtf8(int pos) const {
  // Back over the bytes of one character: at most three continuation bytes
  // before a lead byte whose sequence ends at `pos`; a stray continuation
  // byte is a character of its own.
  const auto char_start = [&](int end) {
    int start = end - 1;
    while (start > 0 && end - start < 4 && IsContinuation(At(start))) --start;
    // The decoded length must reach exactly to `end`. For C3h A9h the scan finds the lead byte and
    // length 2 matches; otherwise the last byte is taken alone.
    return CharAt(start).length == end - start ? start : end - 1;
  };
  int start = char_start(pos);
  while (start > 0 && !IsLineBreak(At(start - 1)) && Joins(CharAt(start).code)) {
    start = char_start(start);
  }
  return start;
}

// On the last line this gives the end of the text, not a line start.
int EditorText::NextLine(int pos) const { return NextChar(LineEnd(pos)); }

// PrevChar steps over the whole break, CR LF included, and lands at the end of the line above; on
// the first line the result is 0.
int EditorText::PrevLine(int pos) const { return LineStart(PrevChar(LineStart(pos))); }

int EditorText::NextWord(int pos) const {
  const int len = length();
  int p = std::clamp(pos, 0, len);
  while (p < len && IsWordChar(At(p))) p = NextChar(p);
  while (p < len && !IsWordChar(At(p))) p = NextChar(p);
  return p;
}

int EditorText::PrevWord(int pos) const {
  int p = std::clamp(pos, 0, length());
  while (p > 0 && !IsWordChar(At(PrevChar(p)))) p = PrevChar(p);
  while (p > 0 && IsWordChar(At(PrevChar(p)))) p = PrevChar(p);
  return p;
}

int EditorText::NextColumn(int column, int pos) const {
  const char ch = At(pos);
  if (ch == '\t') return (column / kTabWidth + 1) * kTabWidth;
  if (!utf8_) return column + 1;
  if (IsContinuation(ch)) {
    // Inside a character that started before it, unless a stray byte,
    // which is one of its own.
    for (int q = pos - 1; q >= 0 && pos - q < 4; --q) {
      if (IsContinuation(At(q))) continue;
      // The lead byte has already added the full width. In E2h 82h ACh, the byte at offset 2 finds
      // a lead of length 3, and 3 > 2 means it lies inside.
      if (CharAt(q).length > pos - q) return column;
      break;
    }
  }
  return column + CodePointWidth(CharAt(pos).code);
}

int EditorText::Column(int pos) const {
  pos = std::clamp(pos, 0, length());
  int column = 0;
  if (!utf8_) {
    // For "a", tab, "b", the position of "b" gives column 8: "a" leads to 1, and the tab to (1 / 8
    // + 1) * 8.
    for (int p = LineStart(pos); p < pos; ++p) {
      column = At(p) == '\t' ? (column / kTabWidth + 1) * kTabWidth : column + 1;
    }
    return column;
  }
  for (int p = LineStart(pos); p < pos;) {
    column = At(p) == '\t' ? (column / kTabWidth + 1) * kTabWidth
                           : column + CodePointWidth(CharAt(p).code);
    // The minimum of 1 keeps the loop moving whatever length the decoder reports.
    p += std::max(CharAt(p).length, 1);
  }
  return column;
}

int EditorText::PosAtColumn(int line_start, int column) const {
  const int len = length();
  int p = std::clamp(line_start, 0, len);
  int col = 0;
  if (!utf8_) {
    while (p < len && !IsLineBreak(At(p))) {
      const int next = At(p) == '\t' ? (col / kTabWidth + 1) * kTabWidth : col + 1;
      // A column inside a tab gives the tab's own position: with a tab at column 3 and column 5
      // wanted, next is 8, so the loop stops before it.
      if (next > column) break;
      col = next;
      ++p;
    }
    return p;
  }
  // By whole characters: one that reaches past `column` (the right half of
  // a wide one) is not taken.
  while (p < len && !IsLineBreak(At(p))) {
    const int end = NextCharUtf8(p);
    int next = col;
    for (int q = p; q < end; q += std::max(CharAt(q).length, 1)) {
      next = At(q) == '\t' ? (next / kTabWidth + 1) * kTabWidth
                           : next + CodePointWidth(CharAt(q).code);
    }
    if (next > column) break;
    col = next;
    p = end;
  }
  return p;
}

int EditorText::LineMove(int pos, int count) const {
  const int column = Column(pos);
  int p = LineStart(pos);
  const int from = p;
  for (; count > 0; --count) {
    const int end = LineEnd(p);
    if (end >= length()) break;
    p = NextChar(end);
  }
  for (; count < 0; ++count) {
    if (p == 0) break;
    p = PrevLine(p);
  }
  // When no line was crossed the position comes back unchanged, so moving down on the last line
  // leaves the cursor alone.
  return p == from ? pos : PosAtColumn(p, column);
}

int EditorText::LineOf(int pos) const {
  pos = std::clamp(pos, 0, length());
  int line = 0;
  for (int p = 0; p < pos; ++p) {
    const char c = At(p);
    // A CR LF is counted at its LF only, so a position between the two still belongs to the line
    // they end.
    if (c == '\n' || (c == '\r' && At(p + 1) != '\n')) ++line;
  }
  return line;
}

int EditorText::LineStartOf(int line) const {
  int p = 0;
  for (; line > 0; --line) {
    const int end = LineEnd(p);
    if (end >= length()) break;
    p = NextChar(end);
  }
  return p;
}

// Must run before the buffer and cursor_ change, since it slices the old text. When the change
// continues the last one, cursor_ is the end of the recorded insertion.
void EditorText::RecordChange(int start, int end, int inserted, bool continues) {
  if (continues) {
    if (start >= undo_pos_) {
      // Deleting back over text typed in this same run only shortens the insertion; those bytes
      // were never in the original, so they are not saved.
      undo_inserted_ -= cursor_ - start;
    } else {
      // The deletion reaches back past the record, so the older bytes go in front of the saved
      // ones. In "abcd", typing X at 2 and deleting back twice leaves position 1, nothing inserted
      // and "b" saved.
      undo_deleted_.insert(0, Slice(start, undo_pos_));
      undo_inserted_ = 0;
      undo_pos_ = start;
    }
    // What is removed after the cursor is original text that followed the record, so it is added
    // at the end.
    undo_deleted_ += Slice(cursor_, end);
  } else {
    undo_pos_ = start;
    undo_deleted_ = Slice(start, end);
    undo_inserted_ = 0;
  }
  undo_inserted_ += inserted;
  undo_valid_ = true;
  ++undo_serial_;
}

bool EditorText::Replace(int start, int end, std::string_view text, Cursor cursor) {
  start = std::clamp(start, 0, length());
  end = std::clamp(end, start, length());
  const int n = static_cast<int>(text.size());
  if (length() - (end - start) + n > buffer_size()) return false;
  // Joining needs an edit that touches the cursor while the cursor stands at the end of the
  // recorded insertion; anything else would leave the record describing two separate places.
  const bool continues = undo_open_ && cursor == Cursor::kAfterText && start <= cursor_ &&
                         cursor_ <= end && cursor_ == undo_pos_ + undo_inserted_;
  RecordChange(start, end, n, continues);
  Apply(start, end, text);
  if (cursor == Cursor::kAfterText) {
    cursor_ = sel_start_ = sel_end_ = start + n;
  } else if (cursor == Cursor::kBeforeText) {
    cursor_ = sel_start_ = sel_end_ = start;
  } else {
    // The cursor and the selection stay on their characters; inside the
    // replaced range they go to its start.
    const auto follow = [&](int pos) {
      // Replacing [4, 6) by three bytes moves 10 to 11 and 5 to 4. For a pure insertion at 4, a
      // position of 4 moves behind the new text.
      if (pos >= end) return pos - (end - start) + n;
      return pos > start ? start : pos;
    };
    cursor_ = follow(cursor_);
    sel_start_ = follow(sel_start_);
    sel_end_ = follow(sel_end_);
  }
  modified_ = true;
  undo_open_ = cursor == Cursor::kAfterText;
  return true;
}

bool EditorText::InsertText(std::string_view text) {
  // A typed combining mark belongs to the character before the cursor, so overwrite mode inserts
  // it and keeps the next character.
  const bool joins = utf8_ && Joins(utf8::DecodeAt(text, 0).code);
  if (!HasSelection() && overwrite_ && cursor_ < LineEnd(cursor_) && !joins) {
    return Replace(cursor_, NextChar(cursor_), text);
  }
  return InsertAtCursor(text);
}

bool EditorText::InsertAtCursor(std::string_view text, bool select) {
  // Taken before Replace, which drops the selection.
  const int start = HasSelection() ? sel_start_ : cursor_;
  const int end = HasSelection() ? sel_end_ : cursor_;
  if (!Replace(start, end, text)) return false;
  if (select) SetSelection(start, start + static_cast<int>(text.size()), false);
  return true;
}

void EditorText::DeleteRange(int start, int end, bool selection_first) {
  if (selection_first && HasSelection()) {
    DeleteSelection();
  } else {
    (void)Replace(start, end, {});  // a deletion always fits
  }
}

void EditorText::DeleteSelection() {
  if (HasSelection()) (void)Replace(sel_start_, sel_end_, {});
}

bool EditorText::NewLine() {
  const int start = LineStart(cursor_);
  int i = start;
  while (i < cursor_ && (At(i) == ' ' || At(i) == '\t')) ++i;
  std::string text = "\r\n";
  // The blanks go in with the line break as one insertion, so one undo removes both.
  if (auto_indent_) text += Slice(start, i);
  return InsertAtCursor(text);
}

bool EditorText::Undo() {
  if (!undo_valid_) return false;
  const int start = undo_pos_;
  const int end = undo_pos_ + undo_inserted_;
  const int restored = static_cast<int>(undo_deleted_.size());
  if (end > length() || length() - undo_inserted_ + restored > buffer_size()) return false;
  std::string removed = Slice(start, end);
  // The record is turned round after this: if "xy" had replaced "abc", it now says that "abc"
  // replaced "xy", and the next Undo swaps them again.
  Apply(start, end, undo_deleted_);
  undo_deleted_ = std::move(removed);
  undo_inserted_ = restored;
  undo_open_ = false;
  ++undo_serial_;
  cursor_ = sel_start_ = sel_end_ = start + restored;
  modified_ = true;
  return true;
}

void EditorText::BeginCompound() {
  if (compound_depth_++ > 0) return;
  // Only the outermost call takes the snapshot, a full copy of the text, along with the undo
  // record that EndCompound may have to put back.
  compound_before_ = Text();
  compound_serial_ = undo_serial_;
  saved_valid_ = undo_valid_;
  saved_pos_ = undo_pos_;
  saved_inserted_ = undo_inserted_;
  saved_deleted_ = undo_deleted_;
}

void EditorText::EndCompound() {
  if (compound_depth_ == 0 || --compound_depth_ > 0) return;
  // With one change or none, the record is already right (and typing or
  // deleting may go on joining it).
  if (undo_serial_ - compound_serial_ <= 1) return;
  const std::string after = Text();
  const std::string& before = compound_before_;
  undo_open_ = false;
  if (before == after) {
    undo_valid_ = saved_valid_;
    undo_pos_ = saved_pos_;
    undo_inserted_ = saved_inserted_;
    undo_deleted_ = std::move(saved_deleted_);
    return;
  }
  // The change is what lies between the common start and the common end.
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  // Limiting the tail to what the head left stops the two from overlapping: from "aa" to "aaa" the
  // head is 2 and the tail 0, which records one byte inserted at 2.
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  // Neither end may fall between the CR and the LF of a line break.
  const auto splits = [](const std::string& t, size_t at) {
    return at > 0 && at < t.size() && t[at - 1] == '\r' && t[at] == '\n';
  };
  // Shrinking the head or tail only widens the recorded change, so it stays correct. One step is
  // enough, as it lands in front of the CR, or behind the LF for the tail.
  if (splits(before, head) || splits(after, head)) --head;
  if (tail > 0 && (splits(before, before.size() - tail) || splits(after, after.size() - tail))) {
    --tail;
  }
  // Nor inside a UTF-8 character, so that undo leaves the cursor between two.
  if (utf8_) {
    const auto inside = [](const std::string& t, size_t at) {
      return at > 0 && at < t.size() && IsContinuation(t[at]);
    };
    while (head > 0 && (inside(before, head) || inside(after, head))) --head;
    while (tail > 0 &&
           (inside(before, before.size() - tail) || inside(after, after.size() - tail))) {
      --tail;
    }
  }
  undo_valid_ = true;
  undo_pos_ = static_cast<int>(head);
  undo_deleted_ = before.substr(head, before.size() - head - tail);
  undo_inserted_ = static_cast<int>(after.size() - head - tail);
  ++undo_serial_;
}

}  // namespace tv
