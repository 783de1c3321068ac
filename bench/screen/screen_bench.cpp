// A whole 80x25 screen drawn the way views draw it, row by row through a
// DrawBuffer into a view's buffer: once as code-page text (MoveStr), once as
// Unicode text (MoveText) of the same columns, Cyrillic with Latin, and
// once with CJK among it (wide characters); and the screen as a frame, the
// view composed into its owner. Unicode drawing is meant to cost at most
// 1.2 times code-page drawing; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/group.h"
#include "platform/tv/view.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr uint8_t kAttr = 0x1F;

// Words of the row's script until the row's 80 columns are full.
std::string Cp437Row(int row) {
  static const char* const kWords[] = {"Hello",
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
  std::string text;
  for (int i = row; static_cast<int>(text.size()) < kColumns; ++i) {
    text += kWords[i % 10];
    text += ' ';
  }
  text.resize(kColumns);
  return text;
}

std::u32string UnicodeRow(int row, bool wide) {
  static const char32_t* const kWords[] = {U"Привет", U"всем", U"Ärger", U"поинт",  U"über",
                                           U"эха",    U"сеть", U"почта", U"résumé", U"нода"};
  static const char32_t* const kWideWords[] = {U"日本語", U"メール", U"中文"};
  std::u32string text;
  for (int i = row;; ++i) {
    std::u32string word = wide && i % 4 == 0 ? kWideWords[i % 3] : kWords[i % 10];
    word += U' ';
    if (tv::TextWidth(text) + tv::TextWidth(word) > kColumns) break;
    text += word;
  }
  while (tv::TextWidth(text) < kColumns) text += U'.';
  return text;
}

// A view of the whole screen whose rows are given.
class ScreenView : public tv::View {
 public:
  ScreenView() : View(tv::Rect(0, 0, kColumns, kRows)) {}
  std::vector<std::string> cp437;
  std::vector<std::u32string> unicode;

  void Draw() override {
    tv::DrawBuffer b(size_.x);
    for (int y = 0; y < size_.y; ++y) {
      b.MoveChar(0, ' ', kAttr, size_.x);
      if (cp437.empty()) {
        (void)b.MoveText(0, unicode[y], kAttr);
      } else {
        (void)b.MoveStr(0, cp437[y], kAttr);
      }
      WriteLine(0, y, size_.x, 1, b);
    }
  }
};

void BM_Cp437Screen(benchmark::State& state) {
  ScreenView view;
  for (int y = 0; y < kRows; ++y) view.cp437.push_back(Cp437Row(y));
  for (auto _ : state) {
    view.Draw();
    benchmark::DoNotOptimize(view.buffer().data());
  }
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_Cp437Screen);

void BM_UnicodeScreen(benchmark::State& state) {
  ScreenView view;
  for (int y = 0; y < kRows; ++y) view.unicode.push_back(UnicodeRow(y, state.range(0) != 0));
  for (auto _ : state) {
    view.Draw();
    benchmark::DoNotOptimize(view.buffer().data());
  }
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
  state.SetLabel(state.range(0) != 0 ? "Cyrillic, Latin and CJK" : "Cyrillic and Latin");
}
BENCHMARK(BM_UnicodeScreen)->Arg(0)->Arg(1);

// Each screen as a frame is made of it: drawn, and composed into its
// owner's buffer, as the program's is before each frame.
void BM_Cp437Frame(benchmark::State& state) {
  tv::Group owner(tv::Rect(0, 0, kColumns, kRows));
  ScreenView* view = owner.Insert(std::make_unique<ScreenView>());
  for (int y = 0; y < kRows; ++y) view->cp437.push_back(Cp437Row(y));
  for (auto _ : state) {
    view->DrawView();
    owner.Draw();
    benchmark::DoNotOptimize(owner.buffer().data());
  }
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_Cp437Frame);

void BM_UnicodeFrame(benchmark::State& state) {
  tv::Group owner(tv::Rect(0, 0, kColumns, kRows));
  ScreenView* view = owner.Insert(std::make_unique<ScreenView>());
  for (int y = 0; y < kRows; ++y) view->unicode.push_back(UnicodeRow(y, false));
  for (auto _ : state) {
    view->DrawView();
    owner.Draw();
    benchmark::DoNotOptimize(owner.buffer().data());
  }
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_UnicodeFrame);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_UnicodeScreen/0", "BM_Cp437Screen"},
                                          {"BM_UnicodeScreen/1", "BM_Cp437Screen"},
                                          {"BM_UnicodeFrame", "BM_Cp437Frame"}});
}
