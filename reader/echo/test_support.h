#pragma once

// Helpers shared by this folder's tests.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ftn/hudson/message_header.h"
#include "reader/common/reporter.h"
#include "reader/echo/header_scan.h"

namespace echo::testing {

// Tests name just the fields they care about; designated initializers must follow the order of
// declaration here. The texts are views, so they must live until MakeHeader has run.
struct HeaderSpec {
  uint16_t number = 1;
  std::string_view from = "Joe Point";
  std::string_view to = "All";
  std::string_view subject = "Hello";
  std::string_view date = "03-07-95";
  uint8_t attr = 0;
  uint16_t prev = 0;
  uint16_t next = 0;
  uint8_t board = 1;
};

inline hudson::MessageHeader MakeHeader(const HeaderSpec& s) {
  hudson::MessageHeader h;
  h.MsgNum = s.number;
  h.WhoFrom.Set(s.from);
  h.WhoTo.Set(s.to);
  h.Subject.Set(s.subject);
  h.PostDate.Set(s.date);
  h.PostTime.Set("12:34");
  h.MsgAttr = s.attr;
  h.PrevReply = s.prev;
  h.NextReply = s.next;
  h.Board = s.board;
  return h;
}

// Records every box and progress call as a line of text.
class Recorder final : public reader::Reporter, public reader::Progress {
 public:
  uint16_t Show(reader::BoxKind kind, std::string_view text, reader::BoxButtons) override {
    const char* name = kind == reader::BoxKind::kError         ? "error"
                       : kind == reader::BoxKind::kWarning     ? "warning"
                       : kind == reader::BoxKind::kInformation ? "information"
                                                               : "confirmation";
    // A box also goes into `events`, where its place relative to a "close" shows whether the
    // progress box was closed first.
    boxes.push_back(std::string(name) + ": " + std::string(text));
    events.push_back("box");
    return 10;  // cmOK
  }
  void ShowProgress(std::string_view text, uint16_t maximum) override {
    // Text and maximum are joined into one string, such as "show Sorting pass 1/2 6" for seven
    // rows.
    progress.push_back("show " + std::string(text) + " " + std::to_string(maximum));
  }
  void StepProgress(uint16_t position) override { steps.push_back(position); }
  void CloseProgress() override {
    progress.push_back("close");
    events.push_back("close");
  }

  std::vector<std::string> boxes;
  std::vector<std::string> progress;
  std::vector<uint16_t> steps;
  std::vector<std::string> events;  // "box" and "close", in order
};

// A board scan over headers in file order (all of them live).
class FakeScanner final : public BoardScanner {
 public:
  explicit FakeScanner(std::vector<hudson::MessageHeader> headers) : headers_(std::move(headers)) {}
  void SetBoard(uint8_t board) override { board_ = board; }
  // Counts for the board passed in, whatever SetBoard chose; LiveRecords goes by the chosen board.
  uint16_t ActiveCount(int board) override {
    uint16_t n = 0;
    for (const auto& h : headers_) n += h.Board == board ? 1 : 0;
    return n;
  }
  std::vector<uint32_t> LiveRecords() override {
    std::vector<uint32_t> records;
    for (std::size_t r = 0; r < headers_.size(); ++r) {
      // A record number is the header's position in the whole list, not within its board: for
      // boards 1, 2, 1, board 1 gives 0 and 2.
      if (headers_[r].Board == board_) records.push_back(static_cast<uint32_t>(r));
    }
    return records;
  }
  std::vector<hudson::MessageHeader> ReadHeaders(std::span<const uint32_t> records) override {
    std::vector<hudson::MessageHeader> headers;
    // The numbers are not range-checked, so they must be ones that LiveRecords can return. Order
    // and repeats are kept.
    for (uint32_t r : records) headers.push_back(headers_[r]);
    return headers;
  }
  uint8_t board() const { return board_; }

 private:
  std::vector<hudson::MessageHeader> headers_;
  uint8_t board_ = 0;
};

// A folder under the system's temporary directory, removed with everything
// in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolt-echo-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place. If it fails, path_ stays empty and the
    // destructor removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace echo::testing
