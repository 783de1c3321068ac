#include "platform/tv/input_line.h"

#include <algorithm>

#include "platform/base/cp437.h"
#include "platform/base/utf8.h"
#include "platform/tv/terminal/char_width.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {19, 19, 20, 21};
constexpr uint8_t kLeftArrow = 0x11, kRightArrow = 0x10;

}  // namespace

InputLine::InputLine(const Rect& bounds, int max_len, Text kind)
    : View(bounds), kind_(kind), max_len_(std::max(max_len, 0)) {
  state_ |= sfCursorVis;
  options_ |= ofSelectable | ofFirstClick;
}

std::string InputLine::text() const {
  std::string out;
  out.reserve(text_.size());
  for (char32_t unit : text_) {
    if (kind_ == Text::kCp437) {
      out.push_back(static_cast<char>(unit));
    } else {
      base::AppendUtf8(unit, out);
    }
  }
  return out;
}

void InputLine::SetText(std::string_view text) {
  text_.clear();
  if (kind_ == Text::kCp437) {
    for (char c : text) text_.push_back(static_cast<unsigned char>(c));
  } else {
    for (std::size_t at = 0; at < text.size();) {
      const std::optional<base::Utf8Char> c = base::DecodeUtf8At(text, at);
      text_.push_back(c ? c->code : 0xFFFD);
      at += c ? c->length : 1;
    }
  }
  if (static_cast<int>(text_.size()) > max_len_) text_.resize(max_len_);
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
  first_pos_ = std::clamp(first_pos_, 0, std::max(len - Width(), 0));
  if (cur_pos_ < first_pos_) first_pos_ = cur_pos_;
  SetCursor(cur_pos_ - first_pos_ + 1, 0);
}

void InputLine::Draw() {
  const uint8_t color = GetState(sfFocused) ? GetColor(2) : GetColor(1);
  DrawBuffer b(size_.x);
  b.MoveChar(0, ' ', color, size_.x);
  const int len = static_cast<int>(text_.size());
  const std::u32string_view shown =
      std::u32string_view(text_).substr(std::min(first_pos_, len), Width());
  if (kind_ == Text::kCp437) {
    std::string bytes;
    for (char32_t unit : shown) bytes.push_back(static_cast<char>(unit));
    b.MoveStr(1, bytes, color);
  } else {
    b.MoveText(1, shown, color);
  }
  if (GetState(sfFocused)) {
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
  sel_start_ = sel_end_ = anchor_ = cur_pos_;
}

void InputLine::MoveCursor(int pos, bool extend) {
  const int len = static_cast<int>(text_.size());
  pos = std::clamp(pos, 0, len);
  if (extend) {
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
      SetState(sfCursorIns, !GetState(sfCursorIns));
      break;
    case kbCtrlY:
      text_.clear();
      MoveCursor(0, false);
      break;
    default: {
      char32_t unit = 0;
      if (event.text != 0) {
        // Only a character of one column: the field counts a column each.
        if (kind_ == Text::kCp437 || KindOf(event.text) != CharKind::kNarrow) return;
        unit = event.text;
      } else {
        const uint8_t c = event.char_code();
        if (c < 0x20 || event.key_code == kbAltSpace) return;
        unit = kind_ == Text::kCp437 ? c : base::Cp437ToUnicode(c);
      }
      if (Take(unit)) MoveCursor(cur_pos_ + 1, false);
      break;
    }
  }
  ClearEvent(event);
}

bool InputLine::Take(char32_t unit) {
  DeleteSelection();
  if (GetState(sfCursorIns) && cur_pos_ < static_cast<int>(text_.size())) {
    text_[cur_pos_] = unit;
  } else if (static_cast<int>(text_.size()) < max_len_) {
    text_.insert(text_.begin() + cur_pos_, unit);
  } else {
    return false;  // full: the key is taken but changes nothing
  }
  return true;
}

void InputLine::SetState(uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if (flags & sfSelected) SelectAll(enable);
}

PaletteView InputLine::GetPalette() const { return kPalette; }

}  // namespace tv
