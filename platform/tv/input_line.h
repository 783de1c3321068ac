#pragma once

#include <string>

#include "platform/tv/view.h"

namespace tv {

// A one-line text field of at most max_len bytes. Typing inserts (or
// overwrites, after Ins); Backspace, Del, Home, End, Left and Right edit and
// move, Shift with them selects. When the field gets the focus its whole
// text is selected, so that the first typed character replaces it. Arrows
// at the ends show text scrolled out of view. A display-only field cannot
// be focused. Its data is its text. Colours: 1 passive, 2 active,
// 3 selected, 4 arrows (dialog entries 19..21).
//
// By default the text is bytes of the code page, one a column, and only
// characters with a code-page byte can be typed. SetUtf8(true) makes it a
// field for any character: the text (and its data) is UTF-8, typing takes
// every character the keyboard sends (Event::code_point), and the cursor,
// Backspace, Del, the selection and the scrolling step over whole
// characters with their combining marks, by display columns (a wide
// character takes two). max_len then counts bytes of UTF-8, and the text is
// never cut inside a character.
class InputLine : public View {
 public:
  InputLine(const Rect& bounds, int max_len);

  const std::string& text() const { return text_; }
  // Takes the text (cut to max_len) and selects all of it.
  void SetText(std::string text);
  int max_len() const { return max_len_; }
  // Makes the text UTF-8 (see above); call it before giving the field text.
  void SetUtf8(bool utf8);
  bool utf8() const { return utf8_; }
  void SetDisplayOnly(bool display_only);
  bool display_only() const { return !(options_ & ofSelectable); }
  int cursor_pos() const { return cur_pos_; }
  int first_pos() const { return first_pos_; }
  int sel_start() const { return sel_start_; }
  int sel_end() const { return sel_end_; }
  void SelectAll(bool enable);

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(uint16_t flags, bool enable) override;
  PaletteView GetPalette() const override;
  std::optional<DataField> GetData() const override { return DataField{text_}; }
  bool SetData(const DataField& field) override;

 private:
  void DeleteSelection();
  void MoveCursor(int pos, bool extend);
  void AdjustFirstPos();
  void AdjustFirstPosUtf8();
  void DrawUtf8(DrawBuffer& b, uint8_t color);
  // The position one character after or before `pos`, and the text
  // position shown at column `x` of the field.
  int NextPos(int pos) const;
  int PrevPos(int pos) const;
  int PosAtField(int x) const;
  // The typed character as the bytes it adds to the text; empty when the
  // key types nothing.
  std::string TypedText(const Event& event) const;
  void Type(const std::string& typed);
  int Width() const { return std::max(size_.x - 2, 1); }

  std::string text_;
  int max_len_;
  bool utf8_ = false;
  int cur_pos_ = 0;
  int first_pos_ = 0;
  int sel_start_ = 0;
  int sel_end_ = 0;
  int anchor_ = 0;
};

}  // namespace tv
