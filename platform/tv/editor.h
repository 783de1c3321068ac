#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/tv/editor_text.h"
#include "platform/tv/view.h"

namespace tv {

class ScrollBar;

// One entry of an editor key map. A key below 256 matches on the character
// code alone, any other key on both bytes. A command of FFxxh is a prefix:
// it selects map xx for the next key.
struct KeyMapEntry {
  KeyCode key;
  uint16_t command;
};
using KeyMap = std::span<const KeyMapEntry>;
inline constexpr uint16_t KeyPrefix(int map) { return static_cast<uint16_t>(0xFF00 | map); }

// What an editor asks of its dialog hook (Editor::SetEditorDialog); info
// points at the value the request is about.
inline constexpr int edOutOfMemory = 0;
inline constexpr int edSearchFailed = 8;
inline constexpr int edFind = 7;            // info: FindRecord*
inline constexpr int edReplace = 9;         // info: ReplaceRecord*
inline constexpr int edReplacePrompt = 10;  // info: Point* (where the text was found, on screen)

// Search options of the find and replace requests.
inline constexpr uint16_t efCaseSensitive = 0x0001;
inline constexpr uint16_t efWholeWordsOnly = 0x0002;
inline constexpr uint16_t efPromptOnReplace = 0x0004;
inline constexpr uint16_t efReplaceAll = 0x0008;

struct FindRecord {
  std::string find;
  uint16_t options = 0;
};
struct ReplaceRecord {
  std::string find;
  std::string replace;
  uint16_t options = 0;
};

// The answer to an editor request: a command (cmOK, cmYes, cmNo,
// cmCancel); the default hook shows nothing and answers cmCancel.
using EditorDialog = std::function<uint16_t(int request, void* info)>;

// A multi-line text view over an EditorText. Keys become commands through
// key maps (KeyMaps, with prefix keys); the commands are the framework's
// cm* editor commands. It scrolls to keep the cursor in view, in step with
// its scroll bars (either may be absent), selects with Shift and with the
// mouse, and draws the selection in its own colour. Colours: 1 normal,
// 2 selected (window entries 6, 7).
//
// SetUtf8(true) makes it an editor of UTF-8 text (EditorText::SetUtf8):
// every character the keyboard sends can be typed (Event::code_point),
// the text is drawn by display columns through the Unicode cell calls, and
// the search folds ASCII letters only.
class Editor : public View {
 public:
  static constexpr int kMaxLineLength = 256;

  Editor(const Rect& bounds, ScrollBar* h_bar, ScrollBar* v_bar, int buffer_size);

  EditorText& text() { return text_; }
  const EditorText& text() const { return text_; }
  int buffer_size() const { return text_.buffer_size(); }
  // The scroll position (top-left column and line shown) and the size of
  // what can be scrolled over.
  Point delta() const { return delta_; }
  Point limit() const { return limit_; }
  // The cursor's column and line in the text.
  Point CursorPos() const;
  void ScrollTo(int x, int y);
  // Replaces the text (the cursor at its start) and shows it.
  void SetText(std::string_view text);
  // Whether the text is UTF-8; set it before giving the editor text.
  void SetUtf8(bool utf8);
  bool utf8() const { return text_.utf8(); }

  // The editor that cut and copy put text into and paste takes it from;
  // none by default, which makes the three do nothing.
  void SetClipboard(Editor* clipboard) { clipboard_ = clipboard; }
  bool IsClipboard() const { return clipboard_ == this; }
  // Inserts the selected text of `source` at the cursor and selects it.
  bool InsertFrom(const Editor& source);

  void SetEditorDialog(EditorDialog dialog) { dialog_ = std::move(dialog); }
  uint16_t AskEditorDialog(int request, void* info);

  void Draw() override;
  void HandleEvent(Event& event) override;
  void ChangeBounds(const Rect& bounds) override;
  void SetState(uint16_t flags, bool enable) override;
  PaletteView GetPalette() const override;

 protected:
  // The key maps, map 0 first.
  virtual std::span<const KeyMap> KeyMaps() const;
  // Turns a key into a command (evCommand) through the key maps. After a
  // prefix, a Ctrl-letter counts as its letter and lower case as upper
  // case; with Shift, the keypad keys (scan codes 47h..51h) lose their
  // character. A prefix key is consumed.
  virtual void ConvertEvent(Event& event);
  // A printable character was typed.
  virtual void TypeChar(uint8_t ch);
  // In UTF-8 text: a character was typed, as its UTF-8 bytes.
  virtual void TypeText(std::string_view typed);
  // Carries out a command; false when it is not one of the editor's.
  // `extend`: the cursor movement extends the selection; `own_key`: the
  // command came from this editor's own key maps.
  virtual bool ExecuteCommand(uint16_t command, bool extend, bool own_key);
  // Puts the scroll position, the scroll bars and the cursor in step with
  // the text; with `track` it scrolls the cursor into view.
  void Update(bool track);
  // Where a mouse position (screen coordinates) falls in the text.
  int PosAtMouse(Point where) const;

 private:
  void DrawLineUtf8(DrawBuffer& b, int& p);
  // The UTF-8 bytes a key types in UTF-8 text; empty for none.
  static std::string TypedText(const Event& event);
  void TrackMouse(Event& event);
  void SelectWordAt(int pos);
  void Find();
  void Replace();
  // Searches from the cursor for the current find text, and replaces what
  // it finds when `replace` is set; false when nothing was found.
  bool SearchAndReplace(bool replace);
  int FindNext(int from) const;
  void CopyToClipboard();
  void PasteFromClipboard();

  EditorText text_;
  ScrollBar* h_bar_;
  ScrollBar* v_bar_;
  Point delta_;
  Point limit_;
  bool updating_bars_ = false;
  int key_state_ = 0;
  bool selecting_ = false;
  Editor* clipboard_ = nullptr;
  EditorDialog dialog_;
  FindRecord find_;
  ReplaceRecord replace_;
  bool last_was_replace_ = false;
};

}  // namespace tv
