#pragma once

#include <array>
#include <string>

#include "platform/tv/editor_text.h"

namespace editor {

inline constexpr int kDefaultRightMargin = 76;
inline constexpr int kMinRightMargin = 10;
inline constexpr int kMaxRightMargin = 256;
inline constexpr int kMaxTabSettings = 74;
inline constexpr int kMarkerCount = 10;
// Stops every fifth column up to 70.
std::string DefaultTabSettings();

// What the message memo adds to the editor's text model: word wrap at a
// right margin, paragraph reformatting, line centring, tab stops, removal
// of trailing blanks and ten place markers that follow the text. It works
// on the EditorText it is given and watches every change to it.
class MessageText : public tv::EditorTextObserver {
 public:
  enum class Wrap { kWrapped, kNotWrapped, kImpossible };

  explicit MessageText(tv::EditorText& text);
  ~MessageText();
  MessageText(const MessageText&) = delete;
  MessageText& operator=(const MessageText&) = delete;

  bool word_wrap() const { return word_wrap_; }
  void SetWordWrap(bool on) { word_wrap_ = on; }
  int right_margin() const { return right_margin_; }
  void SetRightMargin(int margin);
  const std::string& tab_settings() const { return tab_settings_; }
  void SetTabSettings(std::string settings);

  // Place markers 1..10 (another number has none); 0 means not set.
  int marker(int n) const { return n >= 1 && n <= kMarkerCount ? markers_[n - 1] : 0; }
  void SetMarker(int n) {
    if (n >= 1 && n <= kMarkerCount) markers_[n - 1] = text_.cursor();
  }
  // Moves the cursor to marker n; false when it is not set.
  bool JumpToMarker(int n, bool extend);

  // A typed character: inserted (overwriting in overwrite mode), then the
  // line is wrapped when word wrap is on and the cursor has passed the
  // margin. False when the buffer is full.
  bool TypeChar(char ch);
  // The same for a character of UTF-8 text, given as its bytes.
  bool TypeText(std::string_view typed);
  // Deletes the blanks that end the cursor's line (or the line at `pos`),
  // keeping the cursor on its character.
  void RemoveTrailingBlanks();
  void RemoveTrailingBlanksAt(int pos);
  // A line break at the cursor, indented with auto-indent, leaving neither
  // line with trailing blanks.
  bool NewLine();
  // Breaks the cursor's line at the margin; a character just typed that
  // cannot be wrapped (`typed`) is removed again.
  Wrap WrapLine(bool typed);
  // Puts the cursor's line in the middle of the margin.
  void CentreLine();
  // Moves to the next tab stop: blanks in insert mode, the cursor alone in
  // overwrite mode; past the last stop or the margin, to the next line.
  void Tab();
  // Joins the paragraph from the cursor's line on and wraps it at the
  // margin; the cursor ends on the line after it. False when the first
  // word does not fit the margin.
  bool ReformatParagraph();
  // Reformats every paragraph from the cursor to the end of the text.
  void ReformatToEnd();
  // A line break at the cursor, the cursor staying before it.
  bool InsertLine();
  // Selects from the cursor over the following non-blank characters and one
  // more; nothing on a blank or at the line end.
  bool SelectWord();

  // EditorTextObserver: markers and the paragraph end follow the text.
  void TextDeleted(int start, int end) override;
  void TextInserted(int pos, int count) override;

 private:
  bool NewLineWithIndent(bool indent);
  int TrimmedLineLength(int pos) const;

  tv::EditorText& text_;
  bool word_wrap_ = false;
  int right_margin_ = kDefaultRightMargin;
  std::string tab_settings_;
  // Just past the paragraph being reformatted; follows the text as it changes.
  int paragraph_end_ = 0;
  std::array<int, kMarkerCount> markers_{};
};

}  // namespace editor
