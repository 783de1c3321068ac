/*
 * Turns the memo's keys and commands into edits of a MessageText, which works on the same text
 * buffer as the base memo. Typed input goes straight to MessageText; a command passes through
 * ExecuteCommand, which makes it one undo step, and RunCommand, which picks the memo's own
 * handling or the base's and then trims the cursor's line. Settings that need an answer are asked
 * for through AskEditorDialog, and cmCancel leaves them as they were.
 */
#include "reader/editor/message_memo.h"

#include <algorithm>
#include <charconv>

#include "reader/editor/memo_commands.h"
#include "reader/editor/message_key_maps.h"

namespace editor {
namespace {

// The number in `text`, when all of it is one within [low, high].
std::optional<int> NumberIn(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Requiring ptr to reach the end refuses "12a"; empty text, a leading blank or a plus sign
  // already fails in from_chars.
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

// The base is built before message_, so text() can be handed to it. On destruction message_ goes
// first and takes its observer off a text that still exists.
MessageMemo::MessageMemo(const tv::Rect& bounds, tv::ScrollBar* h_bar, tv::ScrollBar* v_bar,
                         int buffer_size)
    : Memo(bounds, h_bar, v_bar, buffer_size), message_(text()) {}

std::span<const tv::KeyMap> MessageMemo::KeyMaps() const { return MessageKeyMaps(); }

void MessageMemo::TypeChar(uint8_t ch) {
  if (!message_.TypeChar(static_cast<char>(ch))) (void)AskEditorDialog(tv::edOutOfMemory, nullptr);
}

void MessageMemo::TypeText(std::string_view typed) {
  if (!message_.TypeText(typed)) (void)AskEditorDialog(tv::edOutOfMemory, nullptr);
}

bool MessageMemo::ExecuteCommand(uint16_t command, bool extend, bool own_key) {
  // A command and the blanks it leaves removed are one change for undo.
  text().BeginCompound();
  const bool handled = RunCommand(command, extend, own_key);
  text().EndCompound();
  return handled;
}

bool MessageMemo::RunCommand(uint16_t command, bool extend, bool own_key) {
  bool handled;
  // The numbers overlap with other commands of the program, so without own_key the same number
  // goes on to the base.
  if (own_key && command >= cmCentreLine && command <= cmWordWrapSwitch) {
    handled = ExecuteOwnCommand(command, extend);
  } else if (command == tv::cmNewLine) {
    if (!message_.NewLine()) (void)AskEditorDialog(tv::edOutOfMemory, nullptr);
    handled = true;
  } else if (command == tv::cmPaste && message_.word_wrap() &&
             CursorPos().x > message_.right_margin()) {
    handled = true;  // refused: the pasted text would start beyond the margin
  } else {
    handled = Memo::ExecuteCommand(command, extend, own_key);
  }
  // Only the cursor's line is trimmed. New line has trimmed already; after Tab or Backspace the
  // blanks before the cursor must stay, or the next typed word would lose its distance.
  if (handled && command != tv::cmNewLine && command != tv::cmBackSpace && command != cmTab &&
      text().modified()) {
    message_.RemoveTrailingBlanks();
  }
  return handled;
}

bool MessageMemo::ExecuteOwnCommand(uint16_t command, bool extend) {
  tv::EditorText& t = text();
  if (command >= cmJumpToMarker10 && command <= cmJumpToMarker9) {
    // Marker 10 comes first in the numbering, the others follow in order: 209 gives 209 - 207 + 1
    // = 3.
    const int n = command == cmJumpToMarker10 ? 10 : command - cmJumpToMarker1 + 1;
    if (!IsClipboard()) (void)message_.JumpToMarker(n, extend);
    return true;
  }
  if (command >= cmSetMarker10 && command <= cmSetMarker9) {
    const int n = command == cmSetMarker10 ? 10 : command - cmSetMarker1 + 1;
    if (!IsClipboard()) message_.SetMarker(n);
    return true;
  }
  switch (command) {
    case cmCentreLine:
      message_.CentreLine();
      break;
    case cmCursorToViewBottom:
      CursorToViewLine(delta().y + size().y - 1, extend);
      break;
    case cmCursorToViewTop:
      CursorToViewLine(delta().y, extend);
      break;
    case cmAutoIndentSwitch:
      t.SetAutoIndent(!t.auto_indent());
      DrawView();
      break;
    case cmInsertLine:
      if (!message_.InsertLine()) (void)AskEditorDialog(tv::edOutOfMemory, nullptr);
      break;
    case cmJumpToLine:
      // The text is a member, so the next request starts with the previous entry. Lines are typed
      // from 1 and counted from 0.
      if (AskEditorDialog(edJumpToLine, &line_number_text_) != tv::cmCancel) {
        if (auto line = NumberIn(line_number_text_, 1, 9999)) {
          t.SetCursor(t.LineStartOf(*line - 1), extend);
        }
      }
      break;
    case cmReformatDocument:
      message_.SetWordWrap(true);
      // Word wrap is on by now and stays on whatever the answer is.
      if (const uint16_t answer = AskEditorDialog(edReformatDocument, nullptr);
          answer == tv::cmYes || answer == tv::cmOK) {
        t.SetCursor(0, false);
        message_.ReformatToEnd();
      }
      break;
    case cmReformatParagraph:
      if (!message_.ReformatParagraph()) (void)AskEditorDialog(edWrapNotPossible, nullptr);
      break;
    case cmRightMargin: {
      std::string margin = std::to_string(message_.right_margin());
      if (AskEditorDialog(edRightMargin, &margin) != tv::cmCancel) {
        if (auto value = NumberIn(margin, kMinRightMargin, kMaxRightMargin)) {
          message_.SetRightMargin(*value);
        }
      }
      break;
    }
    case cmScrollDown:
      ScrollByLine(1);
      break;
    case cmScrollUp:
      ScrollByLine(-1);
      break;
    case cmSelectWord:
      if (message_.SelectWord()) (void)Memo::ExecuteCommand(tv::cmCopy, false, true);
      // The copy goes directly to the base and not through RunCommand, so no blanks are trimmed
      // for it.
      break;
    case cmTabSettings: {
      std::string tabs = message_.tab_settings();
      if (AskEditorDialog(edTabSettings, &tabs) != tv::cmCancel) message_.SetTabSettings(tabs);
      break;
    }
    case cmTab:
      message_.Tab();
      break;
    case cmWordWrapSwitch:
      message_.SetWordWrap(!message_.word_wrap());
      DrawView();
      break;
    default:
      return false;
  }
  return true;
}

void MessageMemo::ScrollByLine(int step) {
  tv::EditorText& t = text();
  // With 20 lines and 8 rows the top stops at 12; a text shorter than the view gives a negative
  // difference, which becomes 0.
  const int top = std::clamp(delta().y + step, 0, std::max(limit().y - size().y, 0));
  ScrollTo(delta().x, top);
  // The cursor keeps its place unless the view has left it behind.
  const int line = CursorPos().y;
  int cursor = t.cursor();
  // One line is enough for a cursor that was in view, because the callers scroll by a single line.
  if (line < top) cursor = t.LineMove(cursor, 1);
  if (line >= top + size().y) cursor = t.LineMove(cursor, -1);
  t.SetCursor(cursor, false);
}

void MessageMemo::CursorToViewLine(int line, bool extend) {
  tv::EditorText& t = text();
  // In a text shorter than the view the bottom row may have no line, so the cursor goes to the
  // last one.
  line = std::min(line, t.LineCount() - 1);
  t.SetCursor(t.LineMove(t.cursor(), line - CursorPos().y), extend);
}

}  // namespace editor
