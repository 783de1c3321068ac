/*
 * Shows an EditorText in a scrolling view and edits it. Keys become commands in ConvertEvent;
 * HandleEvent then applies commands, typed characters and mouse input to text_. Update must follow
 * a change of the text, cursor or scroll offset: it recomputes the limits, moves the scroll bars
 * and the screen cursor and redraws. delta_, the text column and line shown in the view's top left
 * corner, ties drawing, mouse positions and scrolling together. Searches, prompts and
 * out-of-memory messages go through the dialog callback.
 */
#include "platform/tv/editor.h"

#include <algorithm>

#include "platform/base/cp437.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/terminal/char_width.h"
#include "platform/tv/utf8_clusters.h"

namespace tv {
namespace {

constexpr uint8_t kPalette[] = {6, 7};

// Entries below 100h are control characters, compared by the low byte alone; the others are whole
// key codes. A KeyPrefix(n) entry makes ConvertEvent look up the next key in map n: Ctrl-K selects
// map 2, where 'B' then gives cmStartSelect.
constexpr KeyMapEntry kFirstKeys[] = {
    {kbCtrlA & 0xFF, cmWordLeft},
    {kbCtrlC & 0xFF, cmPageDown},
    {kbCtrlD & 0xFF, cmCharRight},
    {kbCtrlE & 0xFF, cmLineUp},
    {kbCtrlF & 0xFF, cmWordRight},
    {kbCtrlG & 0xFF, cmDelChar},
    {kbCtrlH & 0xFF, cmBackSpace},
    {kbCtrlK & 0xFF, KeyPrefix(2)},
    {kbCtrlL & 0xFF, cmSearchAgain},
    {kbCtrlM & 0xFF, cmNewLine},
    {kbCtrlQ & 0xFF, KeyPrefix(1)},
    {kbCtrlR & 0xFF, cmPageUp},
    {kbCtrlS & 0xFF, cmCharLeft},
    {kbCtrlT & 0xFF, cmDelWord},
    {kbCtrlU & 0xFF, cmUndo},
    {kbCtrlV & 0xFF, cmInsMode},
    {kbCtrlX & 0xFF, cmLineDown},
    {kbCtrlY & 0xFF, cmDelLine},
    {kbLeft, cmCharLeft},
    {kbRight, cmCharRight},
    {kbCtrlLeft, cmWordLeft},
    {kbCtrlRight, cmWordRight},
    {kbHome, cmLineStart},
    {kbEnd, cmLineEnd},
    {kbUp, cmLineUp},
    {kbDown, cmLineDown},
    {kbPgUp, cmPageUp},
    {kbPgDn, cmPageDown},
    {kbCtrlPgUp, cmTextStart},
    {kbCtrlPgDn, cmTextEnd},
    {kbIns, cmInsMode},
    {kbDel, cmDelChar},
    {kbShiftIns, cmPaste},
    {kbShiftDel, cmCut},
    {kbCtrlIns, cmCopy},
    {kbCtrlDel, cmClear},
    {kbCtrlBack, cmDelStart},
};
// The letters are capitals because ConvertEvent turns the second key of a pair into one.
constexpr KeyMapEntry kQuickKeys[] = {
    {'A', cmReplace},  {'C', cmTextEnd},   {'D', cmLineEnd},   {'F', cmFind},
    {'H', cmDelStart}, {'R', cmTextStart}, {'S', cmLineStart}, {'Y', cmDelEnd},
};
constexpr KeyMapEntry kBlockKeys[] = {
    {'B', cmStartSelect}, {'C', cmPaste}, {'H', cmHideSelect}, {'K', cmCopy}, {'Y', cmCut},
};
// The order matters: the index is the number given to KeyPrefix, and map 0 serves a key without a
// prefix before it.
constexpr KeyMap kKeyMaps[] = {kFirstKeys, kQuickKeys, kBlockKeys};

// The first matching entry wins; 0 means that the key has no command in this map.
uint16_t ScanKeyMap(KeyMap map, KeyCode key) {
  for (const KeyMapEntry& e : map) {
    const bool match = e.key < 0x100 ? (key & 0xFF) == e.key : key == e.key;
    if (match) return e.command;
  }
  return 0;
}

// The text is in the code page: its own capitals, whatever the locale says.
// In UTF-8 text only ASCII letters fold, since the bytes of a longer
// character are no letters of their own.
uint8_t Fold(uint8_t c, bool case_sensitive, bool utf8) {
  if (case_sensitive) return c;
  if (utf8) return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 0x20) : c;
  return base::Cp437UpperCase(c);
}

}  // namespace

Editor::Editor(const Rect& bounds, ScrollBar* h_bar, ScrollBar* v_bar, int buffer_size)
    : View(bounds), text_(buffer_size), h_bar_(h_bar), v_bar_(v_bar) {
  grow_mode_ = gfGrowHiX | gfGrowHiY;
  options_ |= ofSelectable | ofFirstClick;
  event_mask_ = evMouseDown | evKeyDown | evCommand | evBroadcast;
  ShowCursor();
  // Gives limit_ and the scroll bars their first values; PosAtMouse clamps to limit_.
  Update(false);
}

// A position in the text, by column and line; Update subtracts delta_ to get the one in the view.
Point Editor::CursorPos() const {
  return {text_.Column(text_.cursor()), text_.LineOf(text_.cursor())};
}

void Editor::SetText(std::string_view text) {
  text_.SetText(text);
  // The scroll offset and the block-marking mode belong to the old text.
  delta_ = {};
  selecting_ = false;
  Update(true);
}

void Editor::SetUtf8(bool utf8) {
  text_.SetUtf8(utf8);
  // Columns depend on the encoding, so the cursor and limits are worked out anew.
  Update(false);
}

void Editor::ScrollTo(int x, int y) {
  // Any offset will do here, since Update clamps it.
  delta_ = {x, y};
  Update(false);
}

uint16_t Editor::AskEditorDialog(int request, void* info) {
  // With no callback set, a request counts as cancelled: Find and Replace do nothing and errors
  // pass silently.
  return dialog_ ? dialog_(request, info) : cmCancel;
}

// Serves copy and paste alike: for a copy the clipboard's editor calls it with this one as source,
// for a paste it is the other way round.
bool Editor::InsertFrom(const Editor& source) {
  if (!text_.InsertAtCursor(source.text_.SelectedText(), true)) {
    (void)AskEditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  Update(true);
  return true;
}

// With track set, the view scrolls just far enough to show the cursor; without it the offset
// stays, so that scrolling may leave the cursor out of view.
void Editor::Update(bool track) {
  const Point cur = CursorPos();
  // Lines may run longer than the usual width (a memo without word wrap):
  // the cursor can always be scrolled to.
  limit_ = {std::max(kMaxLineLength, cur.x + 1), text_.LineCount()};
  if (track) {
    if (cur.y < delta_.y) delta_.y = cur.y;
    if (cur.y >= delta_.y + size_.y) delta_.y = cur.y - size_.y + 1;
    if (cur.x < delta_.x) delta_.x = cur.x;
    if (cur.x >= delta_.x + size_.x) delta_.x = cur.x - size_.x + 1;
  }
  // Clamping comes after tracking, so callers may step delta_ without checking it. Text smaller
  // than the view gives an upper bound of 0.
  delta_.x = std::clamp(delta_.x, 0, std::max(limit_.x - size_.x, 0));
  delta_.y = std::clamp(delta_.y, 0, std::max(limit_.y - size_.y, 0));
  // Makes HandleEvent ignore changes the bars report meanwhile; otherwise it could read the
  // vertical bar's old value back into delta_.y before that bar is set.
  updating_bars_ = true;
  if (h_bar_ != nullptr) {
    h_bar_->SetParams(delta_.x, 0, std::max(limit_.x - size_.x, 0), std::max(size_.x / 2, 1), 1);
  }
  if (v_bar_ != nullptr) {
    // The greatest value is the last offset that fills the view: 100 lines in 20 rows give 80. A
    // page step is one row less than the view, keeping one line in sight.
    v_bar_->SetParams(delta_.y, 0, std::max(limit_.y - size_.y, 0), std::max(size_.y - 1, 1), 1);
  }
  updating_bars_ = false;
  SetState(sfCursorIns, text_.overwrite());
  SetCursor(cur.x - delta_.x, cur.y - delta_.y);
  DrawView();
}

void Editor::Draw() {
  const uint8_t normal = GetColor(1);
  const uint8_t selected = GetColor(2);
  const int len = text_.length();
  const int lines = text_.LineCount();
  // p runs on from row to row, so whichever way a row is drawn, it has to leave p at the start of
  // the next line.
  int p = text_.LineStartOf(delta_.y);
  for (int y = 0; y < size_.y; ++y) {
    DrawBuffer b(size_.x);
    const int line = delta_.y + y;
    if (line >= lines) {
      b.MoveChar(0, ' ', normal, size_.x);
      WriteLine(0, y, size_.x, 1, b);
      continue;
    }
    if (text_.utf8()) {
      DrawLineUtf8(b, p);
      WriteLine(0, y, size_.x, 1, b);
      continue;
    }
    const auto attr_at = [&](int pos) {
      return pos >= text_.sel_start() && pos < text_.sel_end() ? selected : normal;
    };
    int column = 0;
    while (p < len && !EditorText::IsLineBreak(text_.At(p))) {
      const char ch = text_.At(p);
      // A tab runs to the next multiple of the tab width; with a width of 8, column 3 goes to 8
      // and column 8 to 16.
      const int next =
          ch == '\t' ? (column / EditorText::kTabWidth + 1) * EditorText::kTabWidth : column + 1;
      const uint8_t attr = attr_at(p);
      for (int c = column; c < next; ++c) {
        // Negative for columns scrolled off to the left. They are still counted, or the tabs after
        // them would stop in the wrong place.
        const int x = c - delta_.x;
        // Leaves just the cell loop; the outer loop still walks p to the line break.
        if (x >= size_.x) break;
        if (x >= 0) b.MoveChar(x, ch == '\t' ? ' ' : static_cast<uint8_t>(ch), attr, 1);
      }
      column = next;
      ++p;
    }
    // The rest of the row shows whether the line break is selected.
    const int from = std::max(column - delta_.x, 0);
    if (from < size_.x) b.MoveChar(from, ' ', attr_at(p), size_.x - from);
    WriteLine(0, y, size_.x, 1, b);
    p = text_.NextChar(p);
  }
}

// One line of UTF-8 text from `p`, which then stands at the next line's
// start: each character (with its marks) at its column, a wide one cut by
// an edge of the view shown as a blank.
void Editor::DrawLineUtf8(DrawBuffer& b, int& p) {
  const uint8_t normal = GetColor(1);
  const uint8_t selected = GetColor(2);
  const auto attr_at = [&](int pos) {
    return pos >= text_.sel_start() && pos < text_.sel_end() ? selected : normal;
  };
  const int len = text_.length();
  int column = 0;
  std::u32string cluster;
  while (p < len && !EditorText::IsLineBreak(text_.At(p))) {
    // The end of the character together with its marks, which are drawn as one cluster.
    const int end = text_.NextChar(p);
    const uint8_t attr = attr_at(p);
    const int x = column - delta_.x;
    if (text_.At(p) == '\t') {
      const int next = text_.NextColumn(column, p);
      for (int c = std::max(x, 0); c < next - delta_.x && c < size_.x; ++c) {
        b.MoveChar(c, ' ', attr, 1);
      }
      column = next;
      ++p;
      continue;
    }
    cluster.clear();
    for (int q = p; q < end;) {
      const utf8::CharAt c = text_.CharAt(q);
      cluster.push_back(c.code);
      // A length of 0 would keep this loop from ending.
      q += std::max(c.length, 1);
    }
    // A tab that crosses the right edge skips the check below, so a character may start out of
    // view; then only its width is added.
    column += x < size_.x ? b.MoveText(x, cluster, attr) : TextWidth(cluster);
    p = end;
    if (column - delta_.x >= size_.x) {
      // The rest of the line is out of view.
      p = text_.LineEnd(p);
      column = std::max(column, size_.x + delta_.x);
    }
  }
  // The rest of the row shows whether the line break is selected.
  const int from = std::max(column - delta_.x, 0);
  if (from < size_.x) b.MoveChar(from, ' ', attr_at(p), size_.x - from);
  p = text_.NextChar(p);
}

std::span<const KeyMap> Editor::KeyMaps() const { return kKeyMaps; }

// Turns a key into its command in place. A two-key command takes two calls, with key_state_
// holding the map number between them.
void Editor::ConvertEvent(Event& event) {
  if (event.what != evKeyDown) return;
  KeyCode key = event.key_code;
  const uint8_t scan = event.scan_code();
  // Shift may put a digit in the low byte of a cursor key. Clearing it lets Shift-Home match
  // kbHome, while shift_state still tells HandleEvent to extend the selection. The range ends at
  // PgDn (51h), so Shift-Ins and Shift-Del keep their own entries.
  if ((event.shift_state & kShiftDown) && scan >= 0x47 && scan <= 0x51) key &= 0xFF00;
  if (key_state_ != 0) {
    uint8_t c = key & 0xFF;
    // The second key may be typed with or without Ctrl or Shift: Ctrl-B (02h + 40h) and 'b' (62h -
    // 20h) both become 'B' (42h).
    if (c >= 0x01 && c <= 0x1A) c += 0x40;
    if (c >= 'a' && c <= 'z') c -= 0x20;
    key = static_cast<KeyCode>((key & 0xFF00) | c);
  }
  const auto maps = KeyMaps();
  const uint16_t command =
      key_state_ < static_cast<int>(maps.size()) ? ScanKeyMap(maps[key_state_], key) : 0;
  // Reset before the result is looked at, so a second key without a command also ends the pair.
  key_state_ = 0;
  if (command == 0) return;
  // The command is a prefix, with the next map's number in its low byte. The event is cleared so
  // that the key is not typed.
  if ((command & 0xFF00) == 0xFF00) {
    key_state_ = command & 0xFF;
    ClearEvent(event);
    return;
  }
  event.what = evCommand;
  event.command = command;
  event.info = this;  // marks a command that came from this editor's keys
}

void Editor::TypeChar(uint8_t ch) {
  const char c = static_cast<char>(ch);
  if (!text_.InsertText(std::string_view(&c, 1))) (void)AskEditorDialog(edOutOfMemory, nullptr);
}

void Editor::TypeText(std::string_view typed) {
  if (!text_.InsertText(typed)) (void)AskEditorDialog(edOutOfMemory, nullptr);
}

// Gives the UTF-8 bytes a key types, or an empty string for a key that types nothing, which
// HandleEvent then leaves uncleared.
std::string Editor::TypedText(const Event& event) {
  std::string typed;
  char32_t code_point = event.code_point;
  if (code_point == 0) {
    // A key made without a code point (a key table, a test) types the
    // code page's glyph for its character; a tab stays a tab.
    const uint8_t c = event.char_code();
    if (c == '\t') return "\t";
    if (c < 0x20) return typed;
    code_point = base::Cp437ToUnicode(c);
  }
  if (code_point >= 0x20 && code_point != 0x7F) utf8::Append(code_point, typed);
  return typed;
}

void Editor::HandleEvent(Event& event) {
  View::HandleEvent(event);
  // Comes before the switch, so a key with a command is handled as evCommand in this same call.
  ConvertEvent(event);
  switch (event.what) {
    case evMouseDown:
      TrackMouse(event);
      ClearEvent(event);
      break;
    case evKeyDown: {
      if (text_.utf8()) {
        const std::string typed = TypedText(event);
        if (!typed.empty()) {
          TypeText(typed);
          ClearEvent(event);
          Update(true);
        }
        break;
      }
      const uint8_t ch = event.char_code();
      // A tab from the keyboard is text in a plain editor; a memo gives Tab
      // to its dialog before it gets here.
      if (ch >= 0x20 || ch == '\t') {
        TypeChar(ch);
        ClearEvent(event);
        Update(true);
      }
      break;
    }
    case evCommand: {
      // Moves extend the selection after cmStartSelect or while Shift is held.
      const bool extend = selecting_ || (event.shift_state & kShiftDown) != 0;
      if (ExecuteCommand(event.command, extend, event.info == this)) {
        ClearEvent(event);
        Update(true);
      }
      break;
    }
    case evBroadcast:
      // The null check keeps a broadcast without info from matching a bar this editor does not
      // have.
      if (event.command == cmScrollBarChanged && event.info != nullptr &&
          (event.info == h_bar_ || event.info == v_bar_) && !updating_bars_) {
        if (h_bar_ != nullptr) delta_.x = h_bar_->value();
        if (v_bar_ != nullptr) delta_.y = v_bar_->value();
        // No tracking, or the view would jump straight back to the cursor.
        Update(false);
      }
      break;
    default:
      break;
  }
}

// Returns false for a command it does not know, so that HandleEvent leaves the event for others,
// and true for a known one even if nothing changed. The caller does the Update. The unnamed
// parameter tells whether the command came from this editor's own keys; it makes no difference
// here.
bool Editor::ExecuteCommand(uint16_t command, bool extend, bool) {
  EditorText& t = text_;
  const int c = t.cursor();
  switch (command) {
    case cmCut:
      CopyToClipboard();
      // Without a clipboard, or in the clipboard itself, nothing was copied, so the selection
      // stays.
      if (clipboard_ != nullptr && !IsClipboard()) t.DeleteSelection();
      break;
    case cmCopy:
      CopyToClipboard();
      break;
    case cmPaste:
      PasteFromClipboard();
      break;
    case cmUndo:
      (void)t.Undo();
      break;
    case cmClear:
      t.DeleteSelection();
      break;
    case cmFind:
      Find();
      break;
    case cmReplace:
      Replace();
      break;
    case cmSearchAgain:
      // With nothing searched for yet, this does nothing rather than report a failed search.
      if (!find_.find.empty() && !SearchAndReplace(last_was_replace_)) {
        (void)AskEditorDialog(edSearchFailed, nullptr);
      }
      break;
    case cmCharLeft:
      t.SetCursor(t.PrevChar(c), extend);
      break;
    case cmCharRight:
      t.SetCursor(t.NextChar(c), extend);
      break;
    case cmWordLeft:
      t.SetCursor(t.PrevWord(c), extend);
      break;
    case cmWordRight:
      t.SetCursor(t.NextWord(c), extend);
      break;
    case cmLineStart:
      t.SetCursor(t.LineStart(c), extend);
      break;
    case cmLineEnd:
      t.SetCursor(t.LineEnd(c), extend);
      break;
    case cmLineUp:
      t.SetCursor(t.LineMove(c, -1), extend);
      break;
    case cmLineDown:
      t.SetCursor(t.LineMove(c, 1), extend);
      break;
    case cmPageUp:
    case cmPageDown: {
      const int step = std::max(size_.y - 1, 1) * (command == cmPageUp ? -1 : 1);
      // Offset and cursor move by the same step, so the cursor keeps its row on the screen where
      // the text allows; Update clamps the offset.
      delta_.y += step;
      t.SetCursor(t.LineMove(c, step), extend);
      break;
    }
    case cmTextStart:
      t.SetCursor(0, extend);
      break;
    case cmTextEnd:
      t.SetCursor(t.length(), extend);
      break;
    case cmNewLine:
      if (!t.NewLine()) (void)AskEditorDialog(edOutOfMemory, nullptr);
      break;
    case cmBackSpace:
      t.DeleteRange(t.PrevChar(c), c, true);
      break;
    case cmDelChar:
      t.DeleteRange(c, t.NextChar(c), true);
      break;
    case cmDelWord:
      t.DeleteRange(c, t.NextWord(c), false);
      break;
    case cmDelStart:
      t.DeleteRange(t.LineStart(c), c, false);
      break;
    case cmDelEnd:
      t.DeleteRange(c, t.LineEnd(c), false);
      break;
    case cmDelLine:
      t.DeleteRange(t.LineStart(c), t.NextLine(c), false);
      break;
    case cmInsMode:
      t.SetOverwrite(!t.overwrite());
      break;
    case cmStartSelect:
      // Drops the old selection first; later moves then extend from here.
      t.SetCursor(c, false);
      selecting_ = true;
      break;
    case cmHideSelect:
      t.SetCursor(c, false);
      selecting_ = false;
      break;
    default:
      return false;
  }
  return true;
}

int Editor::PosAtMouse(Point where) const {
  const Point local = MakeLocal(where);
  // A drag can lead above or below the text and delta_ may not be clamped yet, so the line is held
  // to those that exist.
  const int line = std::clamp(delta_.y + local.y, 0, limit_.y - 1);
  const int column = std::max(delta_.x + local.x, 0);
  return text_.PosAtColumn(text_.LineStartOf(line), column);
}

// Grows both ways from pos over word characters. In "ab cd", position 4 selects "cd"; position 2,
// the blank, selects "ab", as only the left side grows.
void Editor::SelectWordAt(int pos) {
  int start = pos;
  while (start > 0 && EditorText::IsWordChar(text_.At(start - 1))) --start;
  int end = pos;
  while (end < text_.length() && EditorText::IsWordChar(text_.At(end))) ++end;
  text_.SetSelection(start, end, false);
}

void Editor::TrackMouse(Event& event) {
  if (event.double_click) {
    SelectWordAt(PosAtMouse(event.where));
  } else {
    text_.SetCursor(PosAtMouse(event.where), selecting_);
  }
  Update(true);
  Event e;
  // evMouseAuto repeats while the button is held, so scrolling goes on with the mouse at rest
  // beyond an edge.
  while (MouseEvent(e, evMouseMove | evMouseAuto)) {
    const Point local = MakeLocal(e.where);
    // Dragging beyond an edge scrolls that way.
    if (local.y < 0) delta_.y = std::max(delta_.y - 1, 0);
    if (local.y >= size_.y) ++delta_.y;
    if (local.x < 0) delta_.x = std::max(delta_.x - 1, 0);
    if (local.x >= size_.x) ++delta_.x;
    // Taken after the scroll step, so the selection reaches the text that has just come into view.
    text_.SetCursor(PosAtMouse(e.where), true);
    Update(true);
  }
}

void Editor::CopyToClipboard() {
  if (clipboard_ == nullptr || IsClipboard() || !text_.HasSelection()) return;
  (void)clipboard_->InsertFrom(*this);
}

void Editor::PasteFromClipboard() {
  // Paste takes the clipboard's selection, not its whole text.
  if (clipboard_ == nullptr || IsClipboard() || !clipboard_->text_.HasSelection()) return;
  (void)InsertFrom(*clipboard_);
}

void Editor::Find() {
  // The dialog works on a copy, so cancelling keeps the previous search.
  FindRecord rec = find_;
  if (AskEditorDialog(edFind, &rec) == cmCancel) return;
  find_ = rec;
  last_was_replace_ = false;
  if (!SearchAndReplace(false)) (void)AskEditorDialog(edSearchFailed, nullptr);
}

void Editor::Replace() {
  ReplaceRecord rec = replace_;
  // Offers the last search text, but with the options of the last replace.
  rec.find = find_.find;
  if (AskEditorDialog(edReplace, &rec) == cmCancel) return;
  replace_ = rec;
  // FindNext reads find_ alone, so the text and options must be copied there.
  find_ = {rec.find, rec.options};
  last_was_replace_ = true;
  if (!SearchAndReplace(true)) (void)AskEditorDialog(edSearchFailed, nullptr);
}

// Returns the byte position of the first match at or after `from`, or -1. An empty search text
// would match at once, so SearchAndReplace rules it out beforehand.
int Editor::FindNext(int from) const {
  const std::string& what = find_.find;
  const int n = static_cast<int>(what.size());
  const bool case_sensitive = (find_.options & efCaseSensitive) != 0;
  const bool whole = (find_.options & efWholeWordsOnly) != 0;
  const bool utf8 = text_.utf8();
  for (int p = from; p + n <= text_.length(); ++p) {
    // In UTF-8 text a match starts on a character, not inside one.
    if (utf8 && (static_cast<uint8_t>(text_.At(p)) & 0xC0) == 0x80) continue;
    int i = 0;
    while (i < n && Fold(static_cast<uint8_t>(text_.At(p + i)), case_sensitive, utf8) ==
                        Fold(static_cast<uint8_t>(what[i]), case_sensitive, utf8)) {
      ++i;
    }
    if (i < n) continue;
    // Looks at the characters on both sides: "cat" in "concat cat" is passed over at 3 and found
    // at 7.
    if (whole && ((p > 0 && EditorText::IsWordChar(text_.At(p - 1))) ||
                  EditorText::IsWordChar(text_.At(p + n)))) {
      continue;
    }
    return p;
  }
  return -1;
}

// Returns false only when nothing was found, which the callers report as a failed search;
// cancelling the prompt or running out of memory still gives true.
bool Editor::SearchAndReplace(bool replace) {
  if (find_.find.empty()) return false;
  bool found_any = false;
  int from = text_.cursor();
  while (true) {
    const int at = FindNext(from);
    if (at < 0) return found_any;
    found_any = true;
    const int end = at + static_cast<int>(find_.find.size());
    text_.SetSelection(at, end, false);
    // Brings the match into view before the prompt asks about it, and sets the cursor whose
    // position the prompt is given.
    Update(true);
    if (!replace) return true;
    uint16_t answer = cmYes;
    if (replace_.options & efPromptOnReplace) {
      Point where = MakeGlobal(cursor());
      answer = AskEditorDialog(edReplacePrompt, &where);
      if (answer == cmCancel) return true;
    }
    // After a "no" the search goes on behind the match.
    from = end;
    if (answer == cmYes) {
      if (!text_.InsertAtCursor(replace_.replace)) {
        (void)AskEditorDialog(edOutOfMemory, nullptr);
        return true;
      }
      // The insertion may have shifted the text, so `end` no longer holds.
      from = text_.cursor();
      Update(true);
    }
    if (!(replace_.options & efReplaceAll)) return true;
  }
}

void Editor::ChangeBounds(const Rect& bounds) {
  // Comes first, because Update works with the new size_.
  View::ChangeBounds(bounds);
  Update(true);
}

void Editor::SetState(uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  // Redraws without calling Update, which itself calls SetState and would come back here.
  if (flags & (sfActive | sfSelected | sfFocused)) DrawView();
}

PaletteView Editor::GetPalette() const { return kPalette; }

}  // namespace tv
