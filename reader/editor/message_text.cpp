/*
 * Edits message text on top of tv::EditorText: wrapping at a right margin, reformatting, centring,
 * tab stops and place markers. Typed text is inserted first and the line is wrapped afterwards if
 * the cursor has passed the margin; ReformatParagraph joins lines and breaks them again with the
 * same WrapLine. As the observer of the text, the class is told of insertions and deletions and
 * shifts its markers and paragraph_end_, so these positions stay usable while a reformat changes
 * the text under them.
 */
#include "reader/editor/message_text.h"

#include <algorithm>
#include <string_view>

namespace editor {
namespace {

using tv::EditorText;
using Cursor = tv::EditorText::Cursor;

// Tabs count as blanks when words are sought, whereas the trimming of line ends takes spaces only.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Wrapping breaks lines only at blanks: a word is what lies between them,
// so area tags, addresses and links stay whole.
int WordBefore(const EditorText& t, int pos) {
  // The search stops at the line start. From the end of "one two  " it skips the two blanks and
  // returns 4, the start of "two".
  const int start = t.LineStart(pos);
  while (pos > start && IsBlank(t.At(pos - 1))) --pos;
  while (pos > start && !IsBlank(t.At(pos - 1))) --pos;
  return pos;
}

// Where a line that runs past `margin` at `cursor` breaks: the cursor itself
// when it stands within the margin, else the last word start before it that
// does (going back word by word from the cursor, in one pass forward).
int BreakBefore(const EditorText& t, int start, int cursor, int margin) {
  int column = 0;
  // With margin 6 and the cursor at the end of "abc def ghi", "def" starts at column 4 and fits,
  // "ghi" at 8 does not, so the result is 4. If no later word fits, it stays the line start, which
  // WrapLine takes as no usable break.
  int last_fit = start;
  for (int p = start; p < cursor; ++p) {
    const char ch = t.At(p);
    column = t.NextColumn(column, p);
    const bool word_start = !IsBlank(t.At(p + 1)) && IsBlank(ch);
    if (p + 1 < cursor && word_start && column <= margin) last_fit = p + 1;
  }
  return column <= margin ? cursor : last_fit;
}

int WordAfter(const EditorText& t, int pos) {
  const int end = t.LineEnd(pos);
  while (pos < end && !IsBlank(t.At(pos))) ++pos;
  while (pos < end && IsBlank(t.At(pos))) ++pos;
  return pos;
}

}  // namespace

std::string DefaultTabSettings() {
  std::string tabs(70, ' ');
  // Position 0 of the string is column 1, so the marks for columns 5, 10 and on to 70 lie at
  // indexes 4, 9 and on to 69.
  for (int column = 5; column <= 70; column += 5) tabs[column - 1] = 'x';
  return tabs;
}

MessageText::MessageText(tv::EditorText& text) : text_(text), tab_settings_(DefaultTabSettings()) {
  text_.SetObserver(this);
}

MessageText::~MessageText() { text_.SetObserver(nullptr); }

void MessageText::SetRightMargin(int margin) {
  right_margin_ = std::clamp(margin, kMinRightMargin, kMaxRightMargin);
}

void MessageText::SetTabSettings(std::string settings) {
  if (static_cast<int>(settings.size()) > kMaxTabSettings) settings.resize(kMaxTabSettings);
  tab_settings_ = std::move(settings);
}

// Marker value 0 means not set. Deleting [10, 15) clears a marker at 12 and moves one at 20 to 15.
void MessageText::TextDeleted(int start, int end) {
  const int n = end - start;
  for (int& m : markers_) {
    if (m == 0) continue;
    if (m >= start && m < end) {
      m = 0;
    } else if (m >= end) {
      m = std::max(m - n, 0);
    }
  }
  // No position is compared here: ReformatParagraph sets this end anew on each run and makes its
  // edits before it.
  paragraph_end_ = std::max(paragraph_end_ - n, 0);
}

void MessageText::TextInserted(int pos, int count) {
  for (int& m : markers_) {
    // A marker exactly at the insertion point moves too, so it stays with the character it stood
    // on.
    if (m != 0 && m >= pos) m += count;
  }
  paragraph_end_ += count;
}

bool MessageText::JumpToMarker(int n, bool extend) {
  const int m = marker(n);
  if (m == 0) return false;
  text_.SetCursor(std::min(m, text_.length()), extend);
  return true;
}

bool MessageText::TypeChar(char ch) { return TypeText(std::string_view(&ch, 1)); }

bool MessageText::TypeText(std::string_view typed) {
  if (!text_.InsertText(typed)) return false;
  // The text is in by now, so a line that cannot be wrapped does not make typing fail. The
  // compound makes the trimming and the line break one undo step.
  if (word_wrap_ && text_.Column(text_.cursor()) > right_margin_) {
    text_.BeginCompound();
    (void)WrapLine(true);
    text_.EndCompound();
  }
  return true;
}

void MessageText::RemoveTrailingBlanks() { RemoveTrailingBlanksAt(text_.cursor()); }

void MessageText::RemoveTrailingBlanksAt(int pos) {
  const int start = text_.LineStart(pos);
  const int end = text_.LineEnd(pos);
  int blanks = end;
  while (blanks > start && text_.At(blanks - 1) == ' ') --blanks;
  if (blanks < end) (void)text_.Replace(blanks, end, {}, Cursor::kSameCharacter);
}

bool MessageText::NewLine() { return NewLineWithIndent(text_.auto_indent()); }

bool MessageText::NewLineWithIndent(bool indent) {
  RemoveTrailingBlanks();
  const bool auto_indent = text_.auto_indent();
  // The editor's NewLine takes the indent from this switch, so it is set for one call and put back
  // even when that call fails.
  text_.SetAutoIndent(indent);
  const bool ok = text_.NewLine();
  text_.SetAutoIndent(auto_indent);
  // A break in front of a word leaves the blank that preceded it at the end of the upper line; the
  // trimming above saw only the end of the unbroken line.
  if (ok) RemoveTrailingBlanksAt(text_.PrevLine(text_.cursor()));
  return ok;
}

MessageText::Wrap MessageText::WrapLine(bool typed) {
  EditorText& t = text_;
  // A line break is two bytes, so with less room than that nothing is touched.
  if (t.length() >= t.buffer_size() - 1) return Wrap::kNotWrapped;
  const int a = t.cursor();
  const int length_before = t.length();
  const int start = t.LineStart(a);
  const auto restore = [&] {
    // The cursor returns to the same text by the change in length: from 77, with a two-byte break
    // added and one blank removed, it goes to 78.
    t.SetCursor(a + (t.length() - length_before), false);
    return Wrap::kWrapped;
  };
  // A character that cannot go to the next line is taken back, while it
  // is still there (a typed blank has gone with the trailing blanks).
  const auto impossible = [&] {
    if (typed && t.cursor() == a && a > start) {
      t.DeleteRange(t.PrevChar(a), a, false);
    } else {
      t.SetCursor(std::min(a, t.length()), false);
    }
    return Wrap::kImpossible;
  };

  const int end = t.LineEnd(a);
  // A break at or before the first word would leave nothing but blanks on the upper line, so a
  // usable break must lie beyond it.
  int first_word = start;
  while (first_word < end && IsBlank(t.At(first_word))) ++first_word;
  if (t.auto_indent() && t.At(start) == ' ') first_word = std::min(first_word, a);

  RemoveTrailingBlanks();
  int c = t.cursor();
  // Trimming has taken all that stood before the cursor, so there is no word to move and a new
  // line is enough.
  if (t.Column(c) == 0) {
    if (!NewLine()) return Wrap::kNotWrapped;
    return restore();
  }
  // No word starts after the line start here. One unbroken word offers no blank to break at and
  // cannot be wrapped.
  if (WordBefore(t, c) <= start) {
    int q = c - 1;
    while (q > start && t.At(q) != ' ') --q;
    if (q <= start) return impossible();
    int r = q;
    while (r > start && t.At(r - 1) == ' ') --r;
    if (r <= start) {
      // Only blanks stand before the cursor. With indent on they would be copied to the new line
      // and the cursor would be no nearer to the margin's left.
      if (!NewLineWithIndent(false)) return Wrap::kNotWrapped;
      return restore();
    }
  }
  int p = BreakBefore(t, start, c, right_margin_);
  if (p <= first_word) {
    // Even the words after the first do not fit: the line breaks after its
    // first word, which stays longer than the margin.
    p = WordAfter(t, first_word);
    // If the next word would start at or beyond the cursor, the first word is all there is before
    // it, and a break would move nothing down.
    if (p >= c || t.LineStart(p) != start) return impossible();
  }
  t.SetCursor(p, false);
  if (!NewLine()) {
    t.SetCursor(a, false);
    return Wrap::kNotWrapped;
  }
  return restore();
}

void MessageText::CentreLine() {
  EditorText& t = text_;
  const int start = t.LineStart(t.cursor());
  if (t.LineEnd(start) == start) return;
  t.SetCursor(start, false);
  RemoveTrailingBlanks();
  // The end is read again because trimming may have moved it.
  const int end = t.LineEnd(start);
  int first = start;
  while (first < end && t.At(first) == ' ') ++first;
  if (first == end) return;
  // A UTF-8 character can take several bytes, so there the width is counted in columns.
  const int length = t.utf8() ? t.Column(end) - t.Column(first) : end - first;
  if (length > right_margin_) return;
  // The old indent goes first, so centring a centred line again gives the same result. For 40
  // columns and margin 76 the new one is (76 - 40) / 2 = 18 blanks.
  if (first > start) (void)t.Replace(start, first, {}, Cursor::kSameCharacter);
  const int blanks = (right_margin_ - length) / 2;
  if (blanks > 0) (void)t.Replace(start, start, std::string(blanks, ' '), Cursor::kSameCharacter);
  t.SetCursor(t.LineEnd(start), false);
}

void MessageText::Tab() {
  EditorText& t = text_;
  // x counts from 0 but stops from 1. At x = 0 the default settings give stop 5, and 5 - 0 - 1 = 4
  // blanks bring the cursor there.
  const int x = t.Column(t.cursor());
  const int stops = static_cast<int>(tab_settings_.size());
  // Stop t at 1-based column t: the first marked one from x + 2 on.
  int stop = x + 2;
  while (stop < stops && tab_settings_[stop - 1] == ' ') ++stop;
  const auto next_line = [&] { t.SetCursor(t.NextLine(t.cursor()), false); };
  if (!t.overwrite()) {
    if (stop > right_margin_ || stop > stops) return next_line();
    (void)t.InsertAtCursor(std::string(stop - x - 1, ' '));  // nothing when the buffer is full
    return;
  }
  const int line_length =
      t.utf8() ? t.Column(t.LineEnd(t.cursor())) : t.LineEnd(t.cursor()) - t.LineStart(t.cursor());
  // In overwrite mode Tab only moves the cursor, so a stop beyond the end of the line leads to the
  // next line.
  if (stop > line_length || stop > stops) return next_line();
  if (t.utf8()) {
    t.SetCursor(t.PosAtColumn(t.LineStart(t.cursor()), stop - 1), false);
    return;
  }
  for (int i = 1; i < stop - x; ++i) t.SetCursor(t.NextChar(t.cursor()), false);
}

int MessageText::TrimmedLineLength(int pos) const {
  const int start = text_.LineStart(pos);
  int end = text_.LineEnd(pos);
  while (end > start && text_.At(end - 1) == ' ') --end;
  return text_.Column(end);
}

bool MessageText::ReformatParagraph() {
  EditorText& t = text_;
  word_wrap_ = true;
  const int line = t.LineStart(t.cursor());
  // An empty line counts as done, which lets ReformatToEnd step over the gaps between paragraphs.
  if (t.LineEnd(line) == line) {
    t.SetCursor(t.NextLine(line), false);
    return true;
  }
  const int line_end = t.LineEnd(line);
  int word_end = line;
  while (word_end < line_end && IsBlank(t.At(word_end))) ++word_end;
  while (word_end < line_end && !IsBlank(t.At(word_end))) ++word_end;
  // The indent and first word must end before column 75 at margin 76; otherwise the paragraph is
  // refused before any of its text changes.
  if (t.Column(word_end) >= right_margin_ - 1) return false;

  // The paragraph runs to the line before the next empty line (or the end).
  int p = line;
  int last_end = t.LineEnd(p);
  while (true) {
    last_end = t.LineEnd(p);
    if (last_end >= t.length()) break;
    p = t.NextChar(last_end);
    if (t.LineEnd(p) == p) break;
  }
  // The 2 covers the line break, also when the text ends without one. The observer calls keep this
  // position current during the passes below.
  paragraph_end_ = last_end + 2;

  // Every pass joins a line or ends; the bound only guards against a loop.
  for (int guard = t.length() + 2; guard > 0; --guard) {
    t.SetCursor(t.LineEnd(t.cursor()), false);
    RemoveTrailingBlanks();
    const int c = t.cursor();
    // At the paragraph's last line c + 2 equals paragraph_end_, so the line of the next paragraph
    // is never joined.
    if (c + 2 < paragraph_end_) {
      // Join the next line: its line break and leading blanks go.
      int q = t.NextChar(c);
      while (q < t.length() && IsBlank(t.At(q))) ++q;
      (void)t.Replace(c, q, {}, Cursor::kSameCharacter);
      RemoveTrailingBlanks();
    }
    if (c > t.LineStart(c)) {
      // "end." and "Next" are joined with two blanks, other words with one.
      const bool sentence_end =
          std::string_view(".!?:").find(t.At(c - 1)) != std::string_view::npos;
      (void)t.Replace(c, c, sentence_end ? "  " : " ", Cursor::kAfterText);
    }
    t.SetCursor(t.LineEnd(t.cursor()), false);
    // A joined line may need several breaks. Each one leaves the cursor in the remainder on the
    // new line, and the next pass joins the following line to that.
    while (TrimmedLineLength(t.cursor()) > right_margin_) {
      if (WrapLine(false) != Wrap::kWrapped) break;
      t.SetCursor(t.LineEnd(t.cursor()), false);
    }
    if (!(t.cursor() < paragraph_end_ - 2 && t.cursor() < t.length())) break;
  }
  // Ending on the line after the paragraph lets a repeated command, or ReformatToEnd, go on from
  // there.
  if (t.cursor() < t.length()) t.SetCursor(t.NextLine(t.cursor()), false);
  return true;
}

void MessageText::ReformatToEnd() {
  word_wrap_ = true;
  while (text_.cursor() < text_.length()) {
    const int before = text_.cursor();
    // A refused paragraph is passed one line at a time, so its later lines are tried as starts of
    // their own.
    if (!ReformatParagraph()) text_.SetCursor(text_.NextLine(text_.cursor()), false);
    if (text_.cursor() <= before) break;
  }
}

bool MessageText::InsertLine() {
  // This bypasses NewLine, so it neither trims nor indents.
  return text_.Replace(text_.cursor(), text_.cursor(), "\r\n", Cursor::kBeforeText);
}

bool MessageText::SelectWord() {
  EditorText& t = text_;
  const int c = t.cursor();
  const int end = t.LineEnd(c);
  if (c >= end || t.At(c) == ' ') return false;
  // The word is taken from the cursor on, not from its beginning. Through the unsigned cast bytes
  // from 0x80 up belong to the word; as negative chars they would end it.
  int e = c;
  while (e<end&& static_cast<unsigned char>(t.At(e))> 0x20) ++e;
  t.SetSelection(c, t.NextChar(e), false);
  return true;
}

}  // namespace editor
