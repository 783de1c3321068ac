// Showing a 1,000-line message: its text split into the viewer's rows (the
// blocks of the base to the row table, the control line naming its set, the
// wrap at 80 columns) and the message window's 80x25 screen drawn from the
// rows. Once for a CP437 message, whose rows are its bytes, and once for the
// same text in UTF-8 (Cyrillic with Latin, as Russian echomail is), whose
// rows are decoded and wrapped by columns; the UTF-8 message is meant to
// cost at most 1.2 times the CP437 one. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "reader/app/list_window.h"
#include "reader/common/reader_state.h"
#include "reader/echo/message_text.h"
#include "reader/echo/test_support.h"

namespace {

constexpr int kLines = 1000;
constexpr std::size_t kBlockSize = 255;  // a text block of the base

// Lines of words up to about 70 columns, one in seven longer than 80 so
// that it wraps, and quotes among them.
std::string MessageText(bool utf8) {
  static const char* const kCp437Words[] = {"Hello",
                                            "All",
                                            "\x8E\x84rger",
                                            "point",
                                            "\x9A"
                                            "ber",
                                            "echo",
                                            "net",
                                            "mail",
                                            "r\x82sum\x82",
                                            "node"};
  static const char* const kUtf8Words[] = {"Привет", "всем", "Ärger", "поинт",  "über",
                                           "эха",    "сеть", "почта", "résumé", "нода"};
  std::string text = utf8 ? "\x01MSGID: 2:5020/1 12345678\r\x01"
                            "CHRS: UTF-8 4\r"
                          : "\x01MSGID: 2:5020/1 12345678\r";
  for (int line = 0; line < kLines; ++line) {
    const int words = line % 7 == 0 ? 16 : 11;
    if (line % 5 == 0) text += " AB> ";
    for (int w = 0; w < words; ++w) {
      text += utf8 ? kUtf8Words[(line + w) % 10] : kCp437Words[(line + w) % 10];
      text += w + 1 < words ? " " : "\r";
    }
  }
  return text;
}

std::vector<std::string> Blocks(const std::string& text) {
  std::vector<std::string> blocks;
  for (std::size_t at = 0; at < text.size(); at += kBlockSize) {
    blocks.push_back(text.substr(at, kBlockSize));
  }
  return blocks;
}

void BM_ShowMessage(benchmark::State& bench, bool utf8) {
  const std::vector<std::string> blocks = Blocks(MessageText(utf8));
  auto state = std::make_unique<reader::ReaderState>();
  echo::testing::Recorder reporter;
  reader::ListScroller view(tv::Rect(0, 0, 80, 23), *state, reader::vmEchoMessage, nullptr,
                            nullptr);
  for (auto _ : bench) {
    state->HiddenLineUsed.fill(false);
    const bool complete = echo::AssembleMessageText(
        *state, static_cast<uint16_t>(blocks.size()), [&](uint16_t i) { return blocks[i - 1]; },
        reporter);
    benchmark::DoNotOptimize(complete);
    view.SetRowLimit(state->RowCount[reader::vmEchoMessage]);
    view.Draw();
    benchmark::DoNotOptimize(view.buffer().data());
  }
  bench.SetLabel(utf8 ? "UTF-8, Cyrillic and Latin" : "CP437");
}
BENCHMARK_CAPTURE(BM_ShowMessage, cp437, false);
BENCHMARK_CAPTURE(BM_ShowMessage, utf8, true);

// The draw alone, the rows made once.
void BM_DrawMessage(benchmark::State& bench, bool utf8) {
  const std::vector<std::string> blocks = Blocks(MessageText(utf8));
  auto state = std::make_unique<reader::ReaderState>();
  echo::testing::Recorder reporter;
  (void)echo::AssembleMessageText(
      *state, static_cast<uint16_t>(blocks.size()), [&](uint16_t i) { return blocks[i - 1]; },
      reporter);
  reader::ListScroller view(tv::Rect(0, 0, 80, 23), *state, reader::vmEchoMessage, nullptr,
                            nullptr);
  for (auto _ : bench) {
    view.Draw();
    benchmark::DoNotOptimize(view.buffer().data());
  }
}
BENCHMARK_CAPTURE(BM_DrawMessage, cp437, false);
BENCHMARK_CAPTURE(BM_DrawMessage, utf8, true);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_ShowMessage/utf8", "BM_ShowMessage/cp437"},
                                          {"BM_DrawMessage/utf8", "BM_DrawMessage/cp437"}});
}
