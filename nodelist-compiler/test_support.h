/*
 * Gives tests an output sink that collects what is written in a string, and a scratch directory
 * under /tmp that is removed with everything in it when its object goes.
 */
#pragma once
// Helpers shared by the folder's tests.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "nodelist-compiler/console.h"

namespace nodelist {

class StringSink final : public OutputSink {
 public:
  void Write(std::string_view bytes) override { text += bytes; }
  std::string text;
};

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/zoltnc-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  bool Has(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::string Put(const std::string& name, std::string_view bytes) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test opens it.
    std::ofstream(File(name), std::ios::binary) << bytes;
    return File(name);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

}  // namespace nodelist
