// The message memo at its largest (the 5001-byte notes field): typing 5,000
// characters with word wrap on, keystroke by keystroke as the dialog gets
// them (each one converted, inserted, wrapped and the view brought up to
// date, optionally drawn as well), and reformatting a paragraph of 5,000
// characters with ^B, in short lines and as one long line. Per keystroke the cost must stay far
// below a frame (a few milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/tv/text.h"
#include "reader/editor/message_memo.h"

namespace {

constexpr int kBufferSize = 5001;
constexpr int kChars = 5000;

// Words of 1 to 9 letters with sentence ends now and then.
std::string Prose(int length) {
  std::string text;
  for (int i = 0; static_cast<int>(text.size()) < length; ++i) {
    text.append(1 + (i * 7) % 9, static_cast<char>('a' + i % 26));
    text += i % 11 == 10 ? ". " : " ";
  }
  text.resize(length);
  return text;
}

void Press(editor::MessageMemo& memo, tv::KeyCode key) {
  tv::Event event = tv::Event::Key(key);
  memo.HandleEvent(event);
}

void BM_TypeWithWordWrap(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  const std::string text = Prose(kChars);
  for (auto _ : state) {
    editor::MessageMemo memo(tv::Rect(0, 0, 78, 8), nullptr, nullptr, kBufferSize);
    memo.message().SetWordWrap(true);
    for (char c : text) {
      Press(memo, tv::KeyCodeOfChar(static_cast<uint8_t>(c)));
      if (draw) memo.Draw();
    }
    benchmark::DoNotOptimize(memo.text().length());
  }
  state.SetItemsProcessed(state.iterations() * kChars);
  state.SetLabel(draw ? "per keystroke, drawn" : "per keystroke");
}
BENCHMARK(BM_TypeWithWordWrap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReformatParagraph(benchmark::State& state) {
  // Lines of two to four words (about 250 lines to join and wrap again), or
  // the whole paragraph on one line (to break into about 60).
  const bool one_line = state.range(0) != 0;
  const std::string prose = Prose(one_line ? kChars - 100 : kChars - 400);
  std::string text;
  int words = 0;
  int line_words = 0;
  for (char c : prose) {
    if (!one_line && c == ' ' && ++line_words == 2 + words % 3) {
      text += "\r\n";
      line_words = 0;
      ++words;
    } else {
      text += c;
    }
  }
  text.resize(std::min<size_t>(text.size(), kChars));
  for (auto _ : state) {
    state.PauseTiming();
    editor::MessageMemo memo(tv::Rect(0, 0, 78, 8), nullptr, nullptr, kBufferSize);
    memo.SetText(text);
    state.ResumeTiming();
    Press(memo, tv::kbCtrlB);
    state.counters["lines_after"] = memo.text().LineCount();
  }
  const int lines_before = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  state.counters["lines_before"] = lines_before;
  state.SetLabel(std::to_string(text.size()) + " characters");
}
BENCHMARK(BM_ReformatParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
