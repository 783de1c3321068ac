#pragma once

#include <string>

#include "platform/tv/memo.h"
#include "reader/editor/message_text.h"

namespace editor {

// The program's multi-line dialog field (the crosspost and CC lists, the
// notes of a message): a memo with word wrap at a right margin (76),
// paragraph reformatting (^B), line centring (^OC), tab stops every fifth
// column (Ctrl-I), ten place markers (^K0..^K9 set, ^Q0..^Q9 jump), removal
// of trailing blanks, and five key maps with the prefixes Ctrl-Q, Ctrl-K,
// Ctrl-O and Ctrl-J. Word wrap and auto-indent start off. There is no
// clipboard and the dialog hook answers cmCancel, so cut, copy, paste,
// find, replace and the requests for a line number, margin or tab stops
// change nothing.
//
// In a dialog (its data record field is a tv::MemoData of that buffer size):
//   auto* bar = dialog.Insert(std::make_unique<tv::ScrollBar>(tv::Rect(61, 3, 62, 8)));
//   auto* memo = dialog.Insert(
//       std::make_unique<editor::MessageMemo>(tv::Rect(3, 3, 61, 8), nullptr, bar, 501));
//   dialog.Insert(std::make_unique<tv::Label>(tv::Rect(2, 2, 20, 3), "~C~rossposted in:", memo));
//   tv::DataRecord data{..., tv::MemoData::FromText(areas, 501), ...};
//   if (app.ExecuteDialog(dialog, &data) != tv::cmCancel)
//     areas = std::get<tv::MemoData>(data[i]).Text();   // lines end in CR LF
// Tab leaves the memo for the next control; Enter in it starts a new line.
// For any character, not only those of the code page, call SetUtf8(true)
// before handing it the data: its MemoData is then UTF-8 (the buffer size
// counts bytes; tv::MemoData::FromUtf8Text builds it), and the margin, wrapping and centring count
// display columns. Headless (tests, fuzzing): construct it, then feed events with
// HandleEvent(tv::Event::Key(code, shift)); text() holds the result.
class MessageMemo : public tv::Memo {
 public:
  MessageMemo(const tv::Rect& bounds, tv::ScrollBar* h_bar, tv::ScrollBar* v_bar, int buffer_size);

  MessageText& message() { return message_; }
  const MessageText& message() const { return message_; }

 protected:
  std::span<const tv::KeyMap> KeyMaps() const override;
  void TypeChar(uint8_t ch) override;
  void TypeText(std::string_view typed) override;
  bool ExecuteCommand(uint16_t command, bool extend, bool own_key) override;

 private:
  bool RunCommand(uint16_t command, bool extend, bool own_key);
  bool ExecuteOwnCommand(uint16_t command, bool extend);
  void ScrollByLine(int step);
  void CursorToViewLine(int line, bool extend);

  MessageText message_;
  std::string line_number_text_;
};

}  // namespace editor
