#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace compose {

// The writer's work files, in the reader's directory.
inline constexpr const char* kBodyFileName = "TEMPIE";
inline constexpr const char* kControlFileName = "TEMPIE.OOK";

// A text work file being written: lines end in CR LF. Every write is checked
// at once; the first failure is kept and every later call does nothing, so
// a caller writes everything and asks Close() for the outcome, whose message
// names the file and the reason.
//
// A work file of the reader's own is never written through a link: kCreate
// removes whatever has the name (a stale file, a symlink, which goes without
// touching its target) and creates the file afresh (O_CREAT|O_EXCL; a
// folder or a device of that name is left to refuse or take the bytes), and
// kAppend opens only a file that is no symlink. A file the user named for
// output is opened as it is (kOutputCreate truncates it, kOutputAppend adds
// to it), a link followed like any program follows it.
class WorkFile {
 public:
  enum class Mode { kCreate, kAppend, kOutputCreate, kOutputAppend };
  WorkFile(std::string path, Mode mode);
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  void WriteLine(std::string_view line);
  void WriteLines(std::span<const std::string> lines);
  // Bytes as they are, without a line end.
  void WriteBytes(std::string_view bytes);
  [[nodiscard]] base::Status Close();

 private:
  void Fail(const char* what, int error);

  std::string path_;
  std::FILE* file_ = nullptr;
  base::Status status_;
};

// The whole file, or the reason it cannot be read (code ENOENT when it is
// not there).
base::Result<std::string> ReadWorkFile(const std::string& path);
// Replaces the work file with one holding exactly `bytes`
// (os::WriteFileDurably), so that a failure (a full disk) leaves the old file
// and its text as they were. A name taken by something that is neither a
// file nor a link (a device) is written as WorkFile writes it.
[[nodiscard]] base::Status WriteWorkFile(const std::string& path, std::string_view bytes);
// Creates the work file afresh with `lines`, each ending in CR LF.
[[nodiscard]] base::Status WriteWorkLines(const std::string& path,
                                          std::span<const std::string> lines);

}  // namespace compose
