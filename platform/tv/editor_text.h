#pragma once

#include <string>
#include <string_view>

#include "platform/tv/editor_buffer.h"
#include "platform/tv/utf8_clusters.h"

namespace tv {

// Told of every change to an editor's text, after it happened: the editor's
// own operations and those of the program that extends it go through the
// one replacement primitive below, so positions kept elsewhere (place
// markers) can follow the text.
class EditorTextObserver {
 public:
  virtual void TextDeleted(int start, int end) = 0;
  virtual void TextInserted(int pos, int count) = 0;

 protected:
  ~EditorTextObserver() = default;
};

// The model under an editor view: the text in its gap buffer, the cursor
// and the selection, the last change for undo, and the line and word
// structure of the text. Lines end in CR LF (a lone CR or LF also ends a
// line); a tab is shown up to the next multiple of 8 columns. No drawing
// and no keys here.
//
// The text is bytes of the code page, one a column, unless SetUtf8(true)
// makes it UTF-8. The model stays byte-based then (the buffer, positions,
// undo and the observer count bytes), but a "character" is a whole UTF-8
// character with the combining marks after it (utf8_clusters.h): the
// character steps, word steps, overwriting and SetText's cut never leave a
// position inside one, and columns count display columns (a wide character
// two, a mark none).
class EditorText {
 public:
  static constexpr int kTabWidth = 8;

  // Where the cursor goes after a replacement.
  enum class Cursor {
    kAfterText,      // behind the inserted text (typing)
    kSameCharacter,  // on the character it stood on (edits elsewhere on the line)
    kBeforeText,     // at the start of the replaced range
  };

  explicit EditorText(int buffer_size);

  int buffer_size() const { return buffer_.capacity(); }
  int length() const { return buffer_.length(); }
  char At(int pos) const { return buffer_.At(pos); }
  std::string Slice(int start, int end) const { return buffer_.Slice(start, end); }
  std::string Text() const { return buffer_.Text(); }
  // Replaces the whole text (cut to the buffer); the cursor goes to the
  // start, nothing is selected, undo is forgotten and the text is unmodified.
  void SetText(std::string_view text);

  void SetObserver(EditorTextObserver* observer) { observer_ = observer; }

  bool utf8() const { return utf8_; }
  void SetUtf8(bool utf8) { utf8_ = utf8; }

  // Cursor and selection. The cursor is always at one end of the selection.
  int cursor() const { return cursor_; }
  int sel_start() const { return sel_start_; }
  int sel_end() const { return sel_end_; }
  bool HasSelection() const { return sel_start_ < sel_end_; }
  std::string SelectedText() const { return Slice(sel_start_, sel_end_); }
  // Moves the cursor; with `extend` the selection grows or shrinks from its
  // other end (from the old cursor when there was none), else it is dropped.
  void SetCursor(int pos, bool extend);
  // Selects [start, end) with the cursor at one end.
  void SetSelection(int start, int end, bool cursor_at_start);

  // Flags of the editing.
  bool modified() const { return modified_; }
  bool overwrite() const { return overwrite_; }
  void SetOverwrite(bool overwrite) { overwrite_ = overwrite; }
  bool auto_indent() const { return auto_indent_; }
  void SetAutoIndent(bool auto_indent) { auto_indent_ = auto_indent; }

  // Line and word structure (positions are clamped to the text).
  static bool IsLineBreak(char ch) { return ch == '\r' || ch == '\n'; }
  static bool IsWordChar(char ch);
  int LineStart(int pos) const;
  int LineEnd(int pos) const;  // the position of the line break, or the text end
  int NextLine(int pos) const;
  int PrevLine(int pos) const;
  int NextChar(int pos) const;  // a CR LF counts as one character
  int PrevChar(int pos) const;
  int NextWord(int pos) const;
  int PrevWord(int pos) const;
  // The screen column of `pos` on its line (tabs expanded).
  int Column(int pos) const;
  // The column after the byte at `pos` when it stands at `column`: a tab
  // goes to the next stop, a character on by its width; in UTF-8 text a
  // byte inside a character adds nothing.
  int NextColumn(int column, int pos) const;
  // The character at `pos` (in code-page text, its byte's glyph).
  utf8::CharAt CharAt(int pos) const;
  // The position on the line starting at `line_start` that is shown at
  // `column`, or the line end when the line is shorter.
  int PosAtColumn(int line_start, int column) const;
  // `count` lines down (up when negative), keeping the column.
  int LineMove(int pos, int count) const;
  // The 0-based line of `pos`, the start of line `line` (or of the last).
  int LineOf(int pos) const;
  int LineStartOf(int line) const;
  int LineCount() const { return LineOf(length()) + 1; }

  // Editing. Replace is the one primitive: it replaces [start, end) by
  // `text`, or refuses (false, nothing changed) when the result would not
  // fit the buffer. The others are built on it.
  [[nodiscard]] bool Replace(int start, int end, std::string_view text,
                             Cursor cursor = Cursor::kAfterText);
  // Typed text at the cursor: replaces the selection, or in overwrite mode
  // the character under the cursor unless it stands at the line end.
  [[nodiscard]] bool InsertText(std::string_view text);
  // Inserts text at the cursor in place of the selection; with `select`
  // the inserted text is selected afterwards.
  [[nodiscard]] bool InsertAtCursor(std::string_view text, bool select = false);
  // Deletes [start, end); with `selection_first` an existing selection is
  // deleted instead. The cursor goes to the start.
  void DeleteRange(int start, int end, bool selection_first);
  void DeleteSelection();
  // A line break at the cursor, followed with auto-indent by the leading
  // blanks and tabs of the line (those before the cursor).
  [[nodiscard]] bool NewLine();

  // Undo takes back the last change (consecutive typing and deleting at
  // the cursor count as one); undoing again restores it. False when there
  // is nothing to undo or the text would not fit.
  bool Undo();
  // The edits between BeginCompound and EndCompound are undone as one
  // change (a reformatted paragraph, a wrapped line); when they leave the
  // text as it was, the change before them stays the one to undo. They nest.
  // A single edit inside keeps its own record, so typing and deleting at
  // the cursor still join.
  void BeginCompound();
  void EndCompound();

 private:
  void RecordChange(int start, int end, int inserted, bool continues);
  // Changes the buffer and tells the observer; the text must fit.
  void Apply(int start, int end, std::string_view text);

  int NextCharUtf8(int pos) const;
  int PrevCharUtf8(int pos) const;

  EditorBuffer buffer_;
  EditorTextObserver* observer_ = nullptr;
  bool utf8_ = false;
  int cursor_ = 0;
  int sel_start_ = 0;
  int sel_end_ = 0;
  bool modified_ = false;
  bool overwrite_ = false;
  bool auto_indent_ = false;

  // The last change: the text at [undo_pos_, undo_pos_ + undo_inserted_)
  // was put in place of undo_deleted_. While undo_open_, a change at the
  // cursor (which stands at the end of that range) joins it.
  bool undo_valid_ = false;
  bool undo_open_ = false;
  int undo_pos_ = 0;
  int undo_inserted_ = 0;
  std::string undo_deleted_;
  int undo_serial_ = 0;  // counts the changes recorded

  int compound_depth_ = 0;
  std::string compound_before_;
  int compound_serial_ = 0;
  bool saved_valid_ = false;
  int saved_pos_ = 0;
  int saved_inserted_ = 0;
  std::string saved_deleted_;
};

}  // namespace tv
