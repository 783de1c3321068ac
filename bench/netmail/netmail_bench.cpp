// Opening the netmail folder with 1,000 messages (the directory listing,
// 1,000 header reads, the rows and the sort) and showing a 60 KB message
// (the file read, the line assembly and the header block), on real files in
// a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "ftn/msg/msg_file_header.h"
#include "reader/echo/row_sorter.h"
#include "reader/netmail/netmail_scan.h"
#include "reader/netmail/shown_netmail.h"

namespace {

// The message files of one benchmark, removed when it returns. Without a folder there is nothing
// to measure, so a failure to make one aborts.
class Folder {
 public:
  Folder() : folder_("zolt-netmail-bench") {
    if (!folder_.ok()) std::abort();
  }
  const std::string& path() const { return folder_.path(); }
  // The text follows the encoded header directly, and the number becomes the file name: 2 gives
  // 2.msg.
  void Write(int number, const netmail::MsgFileHeader& header, const std::string& text) const {
    const netmail::MsgFileHeaderBytes bytes = netmail::EncodeMsgFileHeader(header);
    std::ofstream out(path() + "/" + std::to_string(number) + ".msg", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    out << text;
  }

 private:
  bench::TempFolder folder_;
};

// The fields repeat at different intervals, so the rows to sort are mixed. Header(2) is from
// "Author 2" to "Someone Else", about "apples" (14 % 6 = 2), and marked sent.
netmail::MsgFileHeader Header(int i) {
  static const char* const kSubjects[] = {"Modems",    "Re: modems",     "apples",
                                          "RE:Apples", "Zebra crossing", "re: zebra crossing"};
  netmail::MsgFileHeader h;
  h.FromUserName = "Author " + std::to_string(i % 37);
  h.ToUserName = i % 2 ? "Elin Vasko" : "Someone Else";
  h.Subject = kSubjects[(i * 7) % 6];
  // Days stop at 28, so each is valid in whichever month it meets: i = 30 gives 3 July 1994.
  h.DateTime = netmail::FormatMsgDateTime({1994, 1 + i % 12, 1 + i % 28, 9, 7, 3});
  h.Attribute = static_cast<uint16_t>(netmail::kMsgPrivate | (i % 3 ? netmail::kMsgSent : 0));
  h.OrigNet = 280;
  h.OrigNode = 1;
  h.DestNet = 280;
  h.DestNode = 1;
  return h;
}

std::unique_ptr<reader::ReaderState> StateFor(const Folder& folder) {
  auto state = std::make_unique<reader::ReaderState>();
  state->Config.NetmailDir = folder.path();
  // The same name that Header puts on odd messages, so half of the scanned folder is addressed to
  // the user.
  state->Config.UserName = std::string_view("Elin Vasko");
  return state;
}

void BM_ScanNetmailFolder(benchmark::State& bench_state) {
  Folder folder;
  const std::string text = "\x01MSGID: 2:280/1 12345678\rHello,\r\rA short message.\r";
  // Numbers 2 to 1001 make the 1,000 files, written once before the timed loop.
  for (int i = 2; i <= 1001; ++i) folder.Write(i, Header(i), text);
  auto state = StateFor(folder);
  reader::NoProgress progress;
  bench::CountingReporter reporter;
  for (auto _ : bench_state) {
    const netmail::NetmailScan scan = netmail::ScanNetmailRows(*state);
    benchmark::DoNotOptimize(scan.count);
    benchmark::DoNotOptimize(echo::SortRows(
        *state, reader::vmNetmailList, progress, [] { return false; }, reporter));
  }
  bench_state.counters["files"] = 1000;
}
BENCHMARK(BM_ScanNetmailFolder)->Unit(benchmark::kMillisecond);

void BM_ShowNetmail60K(benchmark::State& bench_state) {
  Folder folder;
  // The literal is split before FMPT because F is a hex digit: in one piece, the escape would read
  // as \x01F and swallow the letter.
  std::string text =
      "\x01INTL 2:280/1 1:130/22\r\x01"
      "FMPT 3\r\x01TOPT 7\r";
  // 60 KB of text: paragraphs of long lines that wrap, quotes, blank lines.
  const std::string words = "the quick brown fox jumps over the lazy dog and runs away ";
  // The size is tested before each block of 576 bytes, so the text ends a little over 61,440: 39
  // bytes of control lines and 107 blocks make 61,671.
  while (text.size() < 60 * 1024) {
    text += " EV> a quoted line of the message that was answered\r";
    for (int i = 0; i < 3; ++i) text += words + words + words;
    text += "\r\r";
  }
  folder.Write(2, Header(2), text);
  auto state = StateFor(folder);
  bench::CountingReporter reporter;
  (void)netmail::ScanNetmailRows(*state);
  for (auto _ : bench_state) {
    // Works from the state that the single scan before the loop filled, so the scan is not part of
    // the time.
    const netmail::ShownNetmail shown = netmail::PrepareShownNetmail(*state, reporter);
    benchmark::DoNotOptimize(shown.opened);
    // Clears the flags so that none carries over from one showing to the next. This small loop is
    // timed too.
    for (auto& used : state->HiddenLineUsed) used = false;
  }
  bench_state.counters["lines"] = state->RowCount[reader::vmNetmailMessage];
  bench_state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ShowNetmail60K)->Unit(benchmark::kMicrosecond);

}  // namespace
