/*
 * A one-line text editor with a selection and horizontal scrolling. cur_pos_, sel_start_, sel_end_
 * and anchor_ are indexes into text_, and first_pos_ is the index of the first character shown.
 * Text starts at column 1, leaving column 0 for the left arrow, so index i appears at column i -
 * first_pos_ + 1. Edits change the text and indexes first, then AdjustFirstPos brings the cursor
 * into view and DrawView asks for a redraw.
 */
#include "platform/tv/input_line.h"

#include <algorithm>

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {19, 19, 20, 21};
constexpr uint8_t kLeftArrow = 0x11, kRightArrow = 0x10;

}  // namespace

InputLine::InputLine(const Rect& bounds, int max_len)
    : View(bounds), max_len_(std::max(max_len, 0)) {
  state_ |= sfCursorVis;
  options_ |= ofSelectable | ofFirstClick;
}

void InputLine::SetText(std::string text) {
  if (static_cast<int>(text.size()) > max_len_) text.resize(max_len_);
  text_ = std::move(text);
  // The new text is fully selected, so the next typed character replaces it.
  SelectAll(true);
}

void InputLine::SetDisplayOnly(bool display_only) {
  if (display_only) {
    options_ &= ~ofSelectable;
  } else {
    options_ |= ofSelectable;
  }
}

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
  // AdjustFirstPos scrolls on from here to the cursor, so selecting a long text shows its end and
  // deselecting shows its start.
  first_pos_ = 0;
  AdjustFirstPos();
  DrawView();
}

void InputLine::AdjustFirstPos() {
  const int len = static_cast<int>(text_.size());
  cur_pos_ = std::clamp(cur_pos_, 0, len);
  if (cur_pos_ < first_pos_) first_pos_ = cur_pos_;
  // The cursor may stand in the right arrow's cell, just after a text that
  // fills the field, so that such a text shows whole.
  if (cur_pos_ - first_pos_ > Width()) first_pos_ = cur_pos_ - Width();
  // Scrolls back when the text has become shorter, so that no room is wasted. For a Width() of 8,
  // a text cut from 20 to 10 characters lowers first_pos_ from 12 to 2.
  first_pos_ = std::clamp(first_pos_, 0, std::max(len - Width(), 0));
  if (cur_pos_ < first_pos_) first_pos_ = cur_pos_;
  SetCursor(cur_pos_ - first_pos_ + 1, 0);
}

void InputLine::Draw() {
  const uint8_t color = GetState(sfFocused) ? GetColor(2) : GetColor(1);
  DrawBuffer b(size_.x);
  b.MoveChar(0, ' ', color, size_.x);
  const int len = static_cast<int>(text_.size());
  const std::string shown = text_.substr(std::min(first_pos_, len), Width());
  b.MoveStr(1, shown, color);
  if (GetState(sfFocused)) {
    // Cuts the selection to the visible part: with first_pos_ = 5, a Width() of 8 and selection 3
    // to 9, l = 0 and r = 4 colour columns 1 to 4.
    const int l = std::max(sel_start_ - first_pos_, 0);
    const int r = std::min(sel_end_ - first_pos_, Width());
    if (l < r) b.PutAttribute(1 + l, GetColor(3), r - l);
  }
  if (first_pos_ > 0) b.MoveChar(0, kLeftArrow, GetColor(4), 1);
  if (len - first_pos_ > Width()) b.MoveChar(size_.x - 1, kRightArrow, GetColor(4), 1);
  WriteLine(0, 0, size_.x, size_.y, b);
}

void InputLine::DeleteSelection() {
  if (sel_start_ < sel_end_) {
    text_.erase(sel_start_, sel_end_ - sel_start_);
    cur_pos_ = sel_start_;
  }
  // With or without a selection, all marks end up at the cursor. Scrolling and redrawing are left
  // to the caller.
  sel_start_ = sel_end_ = anchor_ = cur_pos_;
}

void InputLine::MoveCursor(int pos, bool extend) {
  const int len = static_cast<int>(text_.size());
  pos = std::clamp(pos, 0, len);
  if (extend) {
    // The first extending move fixes the anchor at the old cursor. From 5, two steps right select
    // 5 to 7, and one step back leaves 5 to 6.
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
      // Column 1 is first_pos_, so a click on column 0 goes one character further left and scrolls
      // the text. MoveCursor clamps positions outside the text.
      MoveCursor(first_pos_ + p.x - 1, false);
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  const bool shift = (event.shift_state & kShiftDown) != 0;
  const int len = static_cast<int>(text_.size());
  switch (event.key_code) {
    case kbLeft:
      MoveCursor(cur_pos_ - 1, shift);
      break;
    case kbRight:
      MoveCursor(cur_pos_ + 1, shift);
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
        text_.erase(cur_pos_ - 1, 1);
        MoveCursor(cur_pos_ - 1, false);
      }
      // Needed after DeleteSelection; MoveCursor has already done both for a single character.
      AdjustFirstPos();
      DrawView();
      break;
    case kbDel:
      if (sel_start_ < sel_end_) {
        DeleteSelection();
      } else if (cur_pos_ < len) {
        text_.erase(cur_pos_, 1);
      }
      AdjustFirstPos();
      DrawView();
      break;
    case kbIns:
      // While sfCursorIns is set, typed characters overwrite instead of being inserted.
      SetState(sfCursorIns, !GetState(sfCursorIns));
      break;
    case kbCtrlY:
      text_.clear();
      MoveCursor(0, false);
      break;
    default: {
      const uint8_t c = event.char_code();
      // Returning without ClearEvent leaves the key for other views.
      if (c < 0x20 || event.key_code == kbAltSpace) return;
      // Done before the length check, so a full field still accepts a character that replaces a
      // selection.
      DeleteSelection();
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

void InputLine::SetState(uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  // Gaining the selection marks the whole text; losing it drops the mark and returns to the start.
  if (flags & sfSelected) SelectAll(enable);
}

PaletteView InputLine::GetPalette() const { return kPalette; }

}  // namespace tv
