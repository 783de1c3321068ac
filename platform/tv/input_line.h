#pragma once

#include <string>
#include <string_view>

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
// The text is CP437 bytes; a field made for Unicode text takes any character
// of one column, typed with a key or as a text key (Event::text), counts
// max_len in characters and has UTF-8 for its text and data.
class InputLine : public View {
 public:
  enum class Text { kCp437, kUnicode };
  InputLine(const Rect& bounds, int max_len, Text kind = Text::kCp437);

  std::string text() const;
  // Takes the text (cut to max_len) and selects all of it.
  void SetText(std::string_view text);
  int max_len() const { return max_len_; }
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
  std::optional<DataField> GetData() const override { return DataField{text()}; }
  bool SetData(const DataField& field) override;

 private:
  void DeleteSelection();
  void MoveCursor(int pos, bool extend);
  void AdjustFirstPos();
  int Width() const { return std::max(size_.x - 2, 1); }

  // Puts a typed character at the cursor; false when the field is full.
  bool Take(char32_t unit);

  // The characters of a Unicode field; the bytes (00h..FFh) of a CP437 one.
  std::u32string text_;
  Text kind_;
  int max_len_;
  int cur_pos_ = 0;
  int first_pos_ = 0;
  int sel_start_ = 0;
  int sel_end_ = 0;
  int anchor_ = 0;
};

}  // namespace tv
