#include <gtest/gtest.h>

#include "platform/base/utf8.h"
#include "platform/tv/text.h"
#include "reader/editor/message_memo.h"

namespace editor {
namespace {

using tv::KeyCodeOfChar;

// The memo as the dialogs use it, opted in to UTF-8 text, fed keys
// directly; typed text comes as the keyboard decoder sends it.
struct Utf8Memo {
  MessageMemo memo{tv::Rect(0, 0, 78, 8), nullptr, nullptr, 5001};

  Utf8Memo() { memo.SetUtf8(true); }
  Utf8Memo& Key(tv::KeyCode key) {
    tv::Event event = tv::Event::Key(key);
    memo.HandleEvent(event);
    return *this;
  }
  Utf8Memo& Type(std::string_view text) {
    for (std::size_t p = 0; p < text.size();) {
      auto c = base::DecodeUtf8At(text, p);
      tv::Event event = tv::Event::Character(c->code);
      memo.HandleEvent(event);
      p += c->length;
    }
    return *this;
  }
  std::string Text() const { return memo.text().Text(); }
  tv::Point Cursor() const { return memo.CursorPos(); }
};

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(MessageMemoUtf8, WrapsAtTheMarginByColumnsNotBytes) {
  // As with ASCII, the 77th column takes its word to the next line, though
  // each letter is two bytes.
  Utf8Memo m;
  m.Key(tv::kbCtrlO).Key(KeyCodeOfChar('W'));
  const std::string line = Repeat("слово ", 12) + "абвг";  // 76 columns
  m.Type(line).Type(" жы");
  EXPECT_EQ(m.Text(), line + "\r\nжы");
  EXPECT_EQ(m.Cursor(), (tv::Point{2, 1}));
  // Wide characters count two columns each: 38 of them fill the margin.
  Utf8Memo w;
  w.Key(tv::kbCtrlO).Key(KeyCodeOfChar('W'));
  w.Type(Repeat("中", 30) + " " + Repeat("文", 8)).Type(" x");
  EXPECT_EQ(w.Text(), Repeat("中", 30) + "\r\n" + Repeat("文", 8) + " x");
}

TEST(MessageMemoUtf8, CentresByColumns) {
  Utf8Memo m;
  m.memo.SetText(Repeat("ж", 40));
  m.Key(tv::kbEnd).Key(tv::kbCtrlO).Key(KeyCodeOfChar('c'));
  EXPECT_EQ(m.Text(), std::string(18, ' ') + Repeat("ж", 40));
}

TEST(MessageMemoUtf8, TabInOverwriteModeMovesByColumns) {
  Utf8Memo m;
  m.memo.SetText(Repeat("中", 6) + "ab");
  m.Key(tv::kbIns).Key(tv::kbCtrlI);
  EXPECT_EQ(m.Cursor(), (tv::Point{4, 0}));
  EXPECT_EQ(m.memo.text().cursor(), 6);
}

TEST(MessageMemoUtf8, BackspaceTakesAWholeCharacterAndTheDataIsUtf8) {
  Utf8Memo m;
  m.Type("Жук€").Key(tv::kbBack).Key(tv::kbBack);
  EXPECT_EQ(m.Text(), "Жу");
  const auto data = m.memo.GetData();
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(std::get<tv::MemoData>(*data).Text(), "Жу");
}

}  // namespace
}  // namespace editor
