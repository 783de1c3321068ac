/*
 * Edits one line of text held as a byte string, with cursor, scroll and selection kept as byte
 * offsets into it. HandleEvent turns keys and clicks into changes of text_, then goes through
 * MoveCursor or AdjustFirstPos, which bring the cursor and scroll back into range and place the
 * screen cursor before DrawView paints. Code that changes text_ must do the same, since old
 * offsets may lie past the new end. The utf8_ flag chooses between steps of one byte and steps of
 * one whole character; the offsets count bytes in both modes.
 */
#include "platform/tv/input_line.h"

#include <algorithm>

#include "platform/base/cp437.h"
#include "platform/tv/terminal/char_width.h"
#include "platform/tv/utf8_clusters.h"

namespace tv {
namespace {

// Passive and active share entry 19, so gaining the focus does not recolour the unselected text.
constexpr uint8_t kPalette[] = {19, 19, 20, 21};
constexpr uint8_t kLeftArrow = 0x11, kRightArrow = 0x10;

}  // namespace

// A negative max_len becomes 0, a field that holds no text.
InputLine::InputLine(const Rect& bounds, int max_len)
    : View(bounds), max_len_(std::max(max_len, 0)) {
  state_ |= sfCursorVis;
  options_ |= ofSelectable | ofFirstClick;
}

// Ends in SelectAll, which sets every offset anew, so none is left over from a longer old text.
void InputLine::SetText(std::string text) {
  if (utf8_) {
    text.resize(utf8::CutAtCharacter(text, max_len_));
  } else if (static_cast<int>(text.size()) > max_len_) {
    text.resize(max_len_);
  }
  text_ = std::move(text);
  SelectAll(true);
}

// Converts nothing: the same bytes are cut again under the new rule, and all of them end up
// selected.
void InputLine::SetUtf8(bool utf8) {
  utf8_ = utf8;
  SetText(std::move(text_));
}

int InputLine::NextPos(int pos) const { return utf8_ ? utf8::NextCluster(text_, pos) : pos + 1; }

// In byte mode this gives -1 at the start of the text, as NextPos gives len + 1 at its end;
// MoveCursor clamps both.
int InputLine::PrevPos(int pos) const { return utf8_ ? utf8::PrevCluster(text_, pos) : pos - 1; }

// Column 0 is the left arrow's cell, so text starts at column 1. In byte mode with first_pos_ 5, x
// = 3 gives byte 7, and x = 0 gives 4, which makes the field scroll back by one.
int InputLine::PosAtField(int x) const {
  if (!utf8_) return first_pos_ + x - 1;
  if (x < 1) return utf8::PrevCluster(text_, first_pos_);
  return utf8::PosAtColumns(text_, first_pos_, x - 1);
}

// The ofSelectable bit is itself the display-only state; HandleEvent ignores input without it,
// while SetText still works.
void InputLine::SetDisplayOnly(bool display_only) {
  if (display_only) {
    options_ &= ~ofSelectable;
  } else {
    options_ |= ofSelectable;
  }
}

// A field of another type is refused and leaves the text as it was.
bool InputLine::SetData(const DataField& field) {
  const auto* s = std::get_if<std::string>(&field);
  if (s == nullptr) return false;
  SetText(*s);
  return true;
}

void InputLine::SelectAll(bool enable) {
  sel_start_ = 0;
  sel_end_ = enable ? static_cast<int>(text_.size()) : 0;
  cur_pos_ = sel_end_;
  anchor_ = 0;
  // Scrolling restarts from 0 and AdjustFirstPos moves it on as needed: 20 bytes selected in a
  // width of 8 give first_pos_ 12 and the cursor in column 9.
  first_pos_ = 0;
  AdjustFirstPos();
  DrawView();
}

void InputLine::AdjustFirstPos() {
  if (utf8_) {
    AdjustFirstPosUtf8();
    return;
  }
  const int len = static_cast<int>(text_.size());
  cur_pos_ = std::clamp(cur_pos_, 0, len);
  if (cur_pos_ < first_pos_) first_pos_ = cur_pos_;
  // The cursor may stand in the right arrow's cell, just after a text that
  // fills the field, so that such a text shows whole.
  if (cur_pos_ - first_pos_ > Width()) first_pos_ = cur_pos_ - Width();
  // Scrolls back when the text has shrunk, so no room is wasted on the right: with first_pos_ 12,
  // width 8 and 15 bytes left, it becomes 7.
  first_pos_ = std::clamp(first_pos_, 0, std::max(len - Width(), 0));
  if (cur_pos_ < first_pos_) first_pos_ = cur_pos_;
  SetCursor(cur_pos_ - first_pos_ + 1, 0);
}

// As AdjustFirstPos, by characters and columns: the cursor on a character
// boundary, at most Width() columns right of the first character shown, and
// no more scrolled than a text that ends inside the field needs.
void InputLine::AdjustFirstPosUtf8() {
  const int len = static_cast<int>(text_.size());
  // Rounds a position inside a character forward to that character's end, so a cursor that lands
  // between a letter and its accent goes behind both.
  const auto snap = [&](int pos) {
    pos = std::clamp(pos, 0, len);
    const int start = utf8::ClusterStart(text_, pos);
    return start == pos ? pos : utf8::NextCluster(text_, start);
  };
  cur_pos_ = snap(cur_pos_);
  first_pos_ = utf8::ClusterStart(text_, std::clamp(first_pos_, 0, len));
  if (cur_pos_ < first_pos_) first_pos_ = cur_pos_;
  // Goes one character at a time because their widths differ; five wide characters (10 columns) in
  // a width of 8 drop just the first.
  while (utf8::Columns(text_, first_pos_, cur_pos_) > Width()) {
    first_pos_ = utf8::NextCluster(text_, first_pos_);
  }
  int shown = utf8::Columns(text_, first_pos_, len);
  // Takes back hidden characters while the whole rest of the text still fits. The cursor cannot be
  // pushed out of view, as it lies no further right than the text's end.
  while (first_pos_ > 0) {
    const int prev = utf8::PrevCluster(text_, first_pos_);
    const int width = utf8::Columns(text_, prev, first_pos_);
    if (shown + width > Width()) break;
    shown += width;
    first_pos_ = prev;
  }
  SetCursor(utf8::Columns(text_, first_pos_, cur_pos_) + 1, 0);
}

void InputLine::DrawUtf8(DrawBuffer& b, uint8_t color) {
  const int len = static_cast<int>(text_.size());
  const int end = utf8::PosAtColumns(text_, first_pos_, Width());
  b.MoveText(1, utf8::Decode(std::string_view(text_).substr(first_pos_, end - first_pos_)), color);
  if (GetState(sfFocused)) {
    // Maps a selection end to a column of the shown part; ends scrolled out of view on the left or
    // right become 0 or Width().
    const auto column = [&](int pos) {
      if (pos <= first_pos_) return 0;
      if (pos > end) return Width();
      return utf8::Columns(text_, first_pos_, pos);
    };
    const int l = column(sel_start_);
    const int r = column(sel_end_);
    if (l < r) b.PutAttribute(1 + l, GetColor(3), r - l);
  }
  if (first_pos_ > 0) b.MoveChar(0, kLeftArrow, GetColor(4), 1);
  if (end < len) b.MoveChar(size_.x - 1, kRightArrow, GetColor(4), 1);
}

void InputLine::Draw() {
  const uint8_t color = GetState(sfFocused) ? GetColor(2) : GetColor(1);
  DrawBuffer b(size_.x);
  b.MoveChar(0, ' ', color, size_.x);
  if (utf8_) {
    DrawUtf8(b, color);
    WriteLine(0, 0, size_.x, size_.y, b);
    return;
  }
  const int len = static_cast<int>(text_.size());
  // The min matters because substr throws when its start lies past the end of the string.
  const std::string shown = text_.substr(std::min(first_pos_, len), Width());
  b.MoveStr(1, shown, color);
  if (GetState(sfFocused)) {
    // Clips the selection to the shown part: bytes 2 to 6 with first_pos_ 3 give l = 0 and r = 3,
    // cells 1 to 3.
    const int l = std::max(sel_start_ - first_pos_, 0);
    const int r = std::min(sel_end_ - first_pos_, Width());
    if (l < r) b.PutAttribute(1 + l, GetColor(3), r - l);
  }
  if (first_pos_ > 0) b.MoveChar(0, kLeftArrow, GetColor(4), 1);
  if (len - first_pos_ > Width()) b.MoveChar(size_.x - 1, kRightArrow, GetColor(4), 1);
  WriteLine(0, 0, size_.x, size_.y, b);
}

// Without a selection this just collapses the offsets onto the cursor. It neither scrolls nor
// draws, which is left to the caller.
void InputLine::DeleteSelection() {
  if (sel_start_ < sel_end_) {
    text_.erase(sel_start_, sel_end_ - sel_start_);
    cur_pos_ = sel_start_;
  }
  sel_start_ = sel_end_ = anchor_ = cur_pos_;
}

void InputLine::MoveCursor(int pos, bool extend) {
  const int len = static_cast<int>(text_.size());
  pos = std::clamp(pos, 0, len);
  if (utf8_) {
    const int start = utf8::ClusterStart(text_, pos);
    if (start != pos) pos = utf8::NextCluster(text_, start);
  }
  if (extend) {
    // The anchor is the end that stays put. It is taken from the cursor before the move, and just
    // when nothing is selected yet: Shift-Left twice from 5 selects 4 to 5, then 3 to 5.
    if (sel_start_ == sel_end_) anchor_ = cur_pos_;
    cur_pos_ = pos;
    sel_start_ = std::min(anchor_, cur_pos_);
    sel_end_ = std::max(anchor_, cur_pos_);
  } else {
    cur_pos_ = pos;
    sel_start_ = sel_end_ = anchor_ = pos;
  }
  AdjustFirstPos();
  DrawView();
}

void InputLine::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (!GetState(sfSelected) || display_only()) return;
  if (event.what == evMouseDown) {
    if (event.double_click) {
      SelectAll(true);
    } else {
      const Point p = MakeLocal(event.where);
      MoveCursor(PosAtField(p.x), false);
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  const bool shift = (event.shift_state & kShiftDown) != 0;
  const int len = static_cast<int>(text_.size());
  switch (event.key_code) {
    case kbLeft:
      MoveCursor(PrevPos(cur_pos_), shift);
      break;
    case kbRight:
      MoveCursor(NextPos(cur_pos_), shift);
      break;
    case kbHome:
      MoveCursor(0, shift);
      break;
    case kbEnd:
      MoveCursor(len, shift);
      break;
    case kbBack:
      if (sel_start_ < sel_end_) {
        DeleteSelection();
      } else if (cur_pos_ > 0) {
        const int from = PrevPos(cur_pos_);
        text_.erase(from, cur_pos_ - from);
        MoveCursor(from, false);
      }
      // Needed after DeleteSelection, which leaves the scroll position and the screen untouched.
      AdjustFirstPos();
      DrawView();
      break;
    case kbDel:
      if (sel_start_ < sel_end_) {
        DeleteSelection();
      } else if (cur_pos_ < len) {
        text_.erase(cur_pos_, NextPos(cur_pos_) - cur_pos_);
      }
      AdjustFirstPos();
      DrawView();
      break;
    case kbIns:
      // This state bit is the overwrite mode itself; typing reads it back, so there is no separate
      // field to keep in step.
      SetState(sfCursorIns, !GetState(sfCursorIns));
      break;
    case kbCtrlY:
      text_.clear();
      MoveCursor(0, false);
      break;
    default: {
      if (utf8_) {
        const std::string typed = TypedText(event);
        // Returning here skips ClearEvent, so a key that types nothing stays available to other
        // views.
        if (typed.empty()) return;
        Type(typed);
        break;
      }
      const uint8_t c = event.char_code();
      if (c < 0x20 || event.key_code == kbAltSpace) return;
      // Comes before the length test, so that typing over a selection works in a full field.
      DeleteSelection();
      // Overwriting keeps the length and so needs no room; at the end of the text it turns into
      // inserting.
      if (GetState(sfCursorIns) && cur_pos_ < static_cast<int>(text_.size())) {
        text_[cur_pos_] = static_cast<char>(c);
      } else if (static_cast<int>(text_.size()) < max_len_) {
        text_.insert(text_.begin() + cur_pos_, static_cast<char>(c));
      } else {
        break;  // full: the key is taken but changes nothing
      }
      MoveCursor(cur_pos_ + 1, false);
      break;
    }
  }
  ClearEvent(event);
}

std::string InputLine::TypedText(const Event& event) const {
  std::string typed;
  char32_t code_point = event.code_point;
  if (code_point == 0) {
    // A key made without a code point (a key table, a test) types the
    // code page's glyph for its character.
    const uint8_t c = event.char_code();
    if (c < 0x20 || event.key_code == kbAltSpace) return typed;
    code_point = base::Cp437ToUnicode(c);
  }
  if (code_point < 0x20 || code_point == 0x7F) return typed;
  utf8::Append(code_point, typed);
  return typed;
}

// Replaces the selection, then inserts or overwrites one character, with the limit checked on the
// resulting byte count. Overwriting the a of "ab" with a two-byte letter at max_len 2 would give 2
// - 1 + 2 = 3, so it is refused.
void InputLine::Type(const std::string& typed) {
  DeleteSelection();
  const int len = static_cast<int>(text_.size());
  const int added = static_cast<int>(typed.size());
  // A combining mark goes onto the character before the cursor, so it is
  // inserted even when typing overwrites.
  const CharKind kind = KindOf(utf8::DecodeAt(typed, 0).code);
  const bool joins = kind == CharKind::kCombining || kind == CharKind::kFormat;
  int replaced = 0;
  if (GetState(sfCursorIns) && cur_pos_ < len && !joins) {
    replaced = utf8::NextCluster(text_, cur_pos_) - cur_pos_;
  }
  if (len - replaced + added > max_len_) {
    // Still called, because DeleteSelection may have changed the text without redrawing it.
    MoveCursor(cur_pos_, false);  // full: the character is not taken
    return;
  }
  text_.replace(cur_pos_, replaced, typed);
  MoveCursor(cur_pos_ + added, false);
}

void InputLine::SetState(uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  // Runs in both directions: losing sfSelected drops the selection and returns cursor and scroll
  // to the start.
  if (flags & sfSelected) SelectAll(enable);
}

PaletteView InputLine::GetPalette() const { return kPalette; }

}  // namespace tv
