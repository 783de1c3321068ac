/*
 * Writes and reads whole work files through C stdio and turns failures into a status that names
 * the path. The writer opens its file in the constructor, passes every line through one checked
 * write and hands out the first failure on closing. The helpers at the end wrap that sequence for
 * content already in memory.
 */
#include "reader/compose/work_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace compose {

WorkFile::WorkFile(std::string path, Mode mode) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), mode == Mode::kCreate ? "wb" : "ab");
  // A failed open leaves `file_` null and the status set, so later writes return at once and
  // Close() reports it.
  if (file_ == nullptr) Fail(mode == Mode::kCreate ? "create" : "open", errno);
}

WorkFile::~WorkFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void WorkFile::Fail(const char* what, int error) {
  // A later error would hide the cause, so the first one stays.
  if (!status_.ok()) return;
  status_ = base::Status::Error(
      error, std::string("Cannot ") + what + " " + path_ + ": " + std::strerror(error));
}

void WorkFile::WriteBytes(std::string_view bytes) {
  if (file_ == nullptr || !status_.ok() || bytes.empty()) return;
  // fwrite need not set errno; clearing it keeps a stale code out, and EIO stands in when none was
  // set.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail("write", errno != 0 ? errno : EIO);
  }
}

void WorkFile::WriteLine(std::string_view line) {
  WriteBytes(line);
  WriteBytes("\r\n");
}

void WorkFile::WriteLines(std::span<const std::string> lines) {
  for (const std::string& line : lines) WriteLine(line);
}

base::Status WorkFile::Close() {
  if (file_ != nullptr) {
    errno = 0;
    // A full disk often shows only when the buffer is flushed.
    if (std::fflush(file_) != 0) Fail("write", errno != 0 ? errno : EIO);
    // Nulling `file_` keeps the destructor or a second Close() from closing the stream again.
    if (std::fclose(std::exchange(file_, nullptr)) != 0) Fail("close", errno != 0 ? errno : EIO);
  }
  return status_;
}

base::Result<std::string> ReadWorkFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    int error = errno;
    return base::Status::Error(error, "Cannot open " + path + ": " + std::strerror(error));
  }
  std::string bytes;
  char buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before fclose.
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed)
    return base::Status::Error(error, "Cannot read " + path + ": " + std::strerror(error));
  return bytes;
}

base::Status WriteWorkFile(const std::string& path, std::string_view bytes) {
  WorkFile file(path, WorkFile::Mode::kCreate);
  file.WriteBytes(bytes);
  return file.Close();
}

base::Status WriteWorkLines(const std::string& path, std::span<const std::string> lines) {
  WorkFile file(path, WorkFile::Mode::kCreate);
  file.WriteLines(lines);
  return file.Close();
}

}  // namespace compose
