/*
 * Writes each line of a job first to the stream given at construction and then, once OpenLogFile
 * has succeeded, to a log file with the clock's local time and the command in front. The stream
 * and the clock are held by reference and must outlive the object, which closes the file itself.
 */
#include "mail/mail_log.h"

#include <cerrno>
#include <cstring>

namespace mail {

StreamMailLog::StreamMailLog(std::ostream& out, const os::Clock& clock, std::string command)
    : out_(out), clock_(clock), command_(std::move(command)) {}

StreamMailLog::~StreamMailLog() {
  if (file_ != nullptr) std::fclose(file_);
}

base::Status StreamMailLog::OpenLogFile(const std::string& path) {
  file_ = std::fopen(path.c_str(), "ab");
  // After a failure file_ stays null, so Line still works and writes to the stream alone.
  if (file_ == nullptr) {
    return base::Status::Error(
        errno, "the Log file " + path + " cannot be opened: " + std::strerror(errno));
  }
  return base::Status::Ok();
}

void StreamMailLog::Line(std::string_view text) {
  out_ << text << "\n";
  out_.flush();
  if (file_ == nullptr) return;
  const os::LocalTime now = clock_.Now();
  // The view need not end in a NUL, so its length is passed as the precision.
  std::fprintf(file_, "%04d-%02d-%02d %02d:%02d:%02d %s: %.*s\n", now.year, now.month, now.day,
               now.hour, now.minute, now.second, command_.c_str(), static_cast<int>(text.size()),
               text.data());
  // Each line reaches the file at once, so a stopped run leaves its lines.
  std::fflush(file_);
}

}  // namespace mail
