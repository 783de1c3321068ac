#pragma once

// Helpers shared by the base's tests: a reporter that records boxes, a
// temporary folder, and raw file access for checking bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ftn/common/reporter.h"
#include "ftn/hudson/record_stream.h"

namespace hudson::testing {

class RecordingReporter : public ftn::Reporter {
 public:
  uint16_t Show(ftn::BoxKind kind, std::string_view text, ftn::BoxButtons) override {
    kinds.push_back(kind);
    texts.emplace_back(text);
    return 10;  // cmOK
  }
  std::vector<ftn::BoxKind> kinds;
  std::vector<std::string> texts;
};

// A progress box that records what it is asked, in order: "text maximum"
// when it is shown, each position stepped to, "close".
class RecordingProgress : public ftn::Progress {
 public:
  void ShowProgress(std::string_view text, uint16_t maximum) override {
    events.push_back(std::string(text) + " " + std::to_string(maximum));
  }
  void StepProgress(uint16_t position) override { events.push_back(std::to_string(position)); }
  void CloseProgress() override { events.push_back("close"); }
  std::vector<std::string> events;
};

inline std::string Box(std::string_view title, int code, int info) {
  return StreamErrorText(title, code, info);
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolt-hudson-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    char* made = ::mkdtemp(buffer.data());
    if (made != nullptr) path_ = made;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder a second time.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

using Bytes = std::vector<uint8_t>;

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFileText(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Stores `v` little-endian at `at` of `b`.
inline void PutWord(Bytes& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The five files of a base.
inline constexpr const char* kBaseFiles[] = {"MSGINFO.BBS", "MSGIDX.BBS", "MSGTOIDX.BBS",
                                             "MSGHDR.BBS", "MSGTXT.BBS"};

// The bytes of the five files of the base in `dir`, in the order of kBaseFiles.
inline std::vector<Bytes> ReadBaseFiles(const std::string& dir) {
  std::vector<Bytes> files;
  for (const char* name : kBaseFiles) files.push_back(ReadFileBytes(dir + "/" + name));
  return files;
}

// An empty base in `dir`: MSGINFO.BBS of 406 zero bytes, the other four files empty.
inline void MakeEmptyBase(const std::string& dir) {
  for (const char* name : kBaseFiles) {
    WriteFileBytes(dir + "/" + name,
                   std::string_view(name) == "MSGINFO.BBS" ? Bytes(406, 0) : Bytes{});
  }
}

inline void MakeEmptyBase(const TempDir& dir) { MakeEmptyBase(dir.path()); }

}  // namespace hudson::testing
