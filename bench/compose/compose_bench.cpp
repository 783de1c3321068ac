// A reply to a message of 1,000 display lines, from the shown message to the
// stored copy: reply template, quote, tail, the hand-over to a UTF-8 editor
// and back (the editor itself stubbed: it adds one line), the control lines
// and the append to a Hudson base on disk. Also each step alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "ftn/hudson/message_base.h"
#include "reader/common/reader_state.h"
#include "reader/compose/echo_bodies.h"
#include "reader/compose/echo_posting.h"
#include "reader/compose/editor_text.h"
#include "reader/compose/work_file.h"

namespace {

// A point folder with an empty base in msgbase/, removed at the end.
class PointFolder {
 public:
  PointFolder() {
    if (!folder_.ok()) std::abort();
    ResetBase();
  }
  const std::string& path() const { return folder_.path(); }
  std::string base_dir() const { return path() + "/msgbase"; }
  void ResetBase() const {
    std::filesystem::remove_all(base_dir());
    std::filesystem::create_directory(base_dir());
    bench::MakeEmptyBase(base_dir());
  }

 private:
  bench::TempFolder folder_;
};

// The shown message: four header lines and 1,000 lines of text of every
// kind a quote meets (plain, indented, quoted, long, empty, accented).
std::unique_ptr<reader::ReaderState> ShownMessageState() {
  auto state = std::make_unique<reader::ReaderState>();
  reader::ReaderState& s = *state;
  s.Config.UserName.Assign("Elin Vasko");
  s.Config.Akas[0].Assign("2:280/1.7");
  s.Config.ReplyLines[0].Assign("On %Date %Time, %FirstFrom wrote to %FirstTo:");
  s.Config.ReplyCount = 1;
  s.Config.QuoteInitials = true;
  s.OriginLines[1] = "A test point";
  s.AreaTable[1] = {"LOCAL.CHAT", 1, 5, 1};
  s.MsgidValue = "2:280/5 0badcafe";
  static const char* const kLines[] = {
      "A plain line of a message, as people write them.",
      "   an indented line",
      " PS> an older quote of somebody else",
      "",
      "M\x81sli, K\x84se und \x94l: the accented letters of a European echo.",
      "A long line of words that runs well past the seventy columns where a quote is split again.",
  };
  auto& rows = s.RowTables[reader::vmEchoMessage];
  for (int i = 0; i < 4; ++i) rows[static_cast<std::size_t>(i)] = "header";
  for (int i = 4; i < reader::kMaxLines; ++i) rows[static_cast<std::size_t>(i)] = kLines[i % 6];
  s.LineKind.fill(reader::lkNormal);
  s.RowCount[reader::vmEchoMessage] = reader::kMaxLines;
  return state;
}

hudson::MessageHeader ShownHeader() {
  hudson::MessageHeader h;
  h.WhoFrom.Set("Peter Smith");
  h.WhoTo.Set("All");
  h.PostDate.Set("12-05-93");
  h.PostTime.Set("14:30");
  h.Subject.Set("Apples");
  return h;
}

void PrepareBody(const reader::ReaderState& state, const std::string& path) {
  if (!compose::PrepareReplyBody(path, state, ShownHeader()).ok()) std::abort();
}

void EditBody(const std::string& path) {
  auto handoff = compose::HandToEditor(path, true);
  if (!handoff.ok()) std::abort();
  std::string edited = handoff->handed +
                       "Gr\xC3\xBC\xC3\x9F"
                       "e.\n";
  if (!compose::WriteWorkFile(path, edited).ok()) std::abort();
  auto written = compose::TakeFromEditor(*handoff);
  if (!written.ok() || !*written) std::abort();
}

void BM_ReplyToALongMessage(benchmark::State& bench) {
  PointFolder point;
  auto state = ShownMessageState();
  bench::CountingReporter reporter;
  hudson::MessageBase base(reporter);
  base.Open(point.base_dir());
  base.SetBoard(5);
  const std::string body = point.path() + "/TEMPIE";
  const compose::EchoPosting posting{compose::kPostAnswer, "Apples", "Peter Smith", "LOCAL.CHAT",
                                     "LOCAL.CHAT"};
  // The base is emptied before a reply that would not fit: the index takes
  // 16,384 records and the text file 65,536 blocks of 256 bytes, and a
  // reply to this message fills some 250 of them, so the text file runs out
  // after a few hundred replies. Every reply is the same, so
  // the first one tells how many blocks each takes.
  constexpr std::uintmax_t kTextBlocks = 65536;
  constexpr int kMostReplies = 1000;
  const std::string text_file = point.base_dir() + "/MSGTXT.BBS";
  std::uintmax_t reply_blocks = 0;
  int stored = 0;
  for (auto _ : bench) {
    const auto next = static_cast<std::uintmax_t>(stored + 1);
    if (stored == kMostReplies || next * reply_blocks > kTextBlocks) {
      bench.PauseTiming();
      base.Close();
      point.ResetBase();
      base.Open(point.base_dir());
      stored = 0;
      bench.ResumeTiming();
    }
    PrepareBody(*state, body);
    EditBody(body);
    auto result = compose::StoreEchoPosting(*state, base, reporter, {2026, 3, 4, 7, 8, 9},
                                            point.path(), posting);
    if (!result.ok() || result->copies != 1) std::abort();
    if (stored == 0) reply_blocks = std::filesystem::file_size(text_file) / 256;
    ++stored;
  }
  base.Close();
  bench.counters["body_bytes"] = static_cast<double>(std::filesystem::file_size(body));
}
BENCHMARK(BM_ReplyToALongMessage)->Unit(benchmark::kMicrosecond);

void BM_PrepareReplyBody(benchmark::State& bench) {
  PointFolder point;
  auto state = ShownMessageState();
  const std::string body = point.path() + "/TEMPIE";
  for (auto _ : bench) PrepareBody(*state, body);
}
BENCHMARK(BM_PrepareReplyBody)->Unit(benchmark::kMicrosecond);

void BM_EditorHandOverUtf8(benchmark::State& bench) {
  PointFolder point;
  auto state = ShownMessageState();
  const std::string body = point.path() + "/TEMPIE";
  for (auto _ : bench) {
    bench.PauseTiming();
    PrepareBody(*state, body);
    bench.ResumeTiming();
    EditBody(body);
  }
}
BENCHMARK(BM_EditorHandOverUtf8)->Unit(benchmark::kMicrosecond);

}  // namespace
