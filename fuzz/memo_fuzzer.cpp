// A key sequence into the memo of the message dialogs. The input up to its
// first FFh byte is the memo's text at the start; after it, a byte below 80h
// is that character typed, any other byte takes the two bytes after it as a
// key code in the DOS form (scan code high, character low) and the third as
// the shift state. Whatever the keys do, the text stays within the buffer
// and the cursor and selection within the text.
#include "fuzz/fuzz_support.h"
#include "platform/tv/event.h"
#include "platform/tv/text.h"
#include "reader/editor/message_memo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  const std::string_view start = fuzz::TakeUntil(input, '\xFF');
  constexpr int kBufferSize = 501;
  editor::MessageMemo memo(tv::Rect(0, 0, 58, 5), nullptr, nullptr, kBufferSize);
  memo.SetText(start);
  std::size_t at = 0;
  while (at < input.size()) {
    const auto b = static_cast<uint8_t>(input[at++]);
    tv::Event event;
    if (b < 0x80) {
      event = tv::Event::Key(tv::KeyCodeOfChar(b), 0);
    } else {
      if (at + 3 > input.size()) break;
      const auto low = static_cast<uint8_t>(input[at]);
      const auto high = static_cast<uint8_t>(input[at + 1]);
      const auto shift = static_cast<uint8_t>(input[at + 2]);
      at += 3;
      event = tv::Event::Key(static_cast<tv::KeyCode>(high << 8 | low), shift);
    }
    memo.HandleEvent(event);
    const tv::EditorText& text = memo.text();
    FUZZ_CHECK(text.length() >= 0 && text.length() <= kBufferSize);
    FUZZ_CHECK(0 <= text.sel_start() && text.sel_start() <= text.sel_end());
    FUZZ_CHECK(text.sel_end() <= text.length());
    FUZZ_CHECK(text.cursor() == text.sel_start() || text.cursor() == text.sel_end());
  }
  FUZZ_CHECK(static_cast<int>(memo.text().Text().size()) == memo.text().length());
  return 0;
}
