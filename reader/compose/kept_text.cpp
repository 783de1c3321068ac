/*
 * Turns an unsent text into bytes and writes them to a new file under a name not yet taken.
 * KeepUnsentText has KeptBytes settle the character set and line ends before a file exists, then
 * tries the names from KeptTextName until one can be created. After a failed write, flush or close
 * it removes the file again.
 */
#include "reader/compose/kept_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ftn/charset/converter.h"
#include "platform/os/file_lookup.h"
#include "reader/compose/editor_text.h"
#include "reader/compose/stored_text.h"

namespace compose {
namespace {

// The lines of `text` (CR LF, CR or LF ended) each ended by LF.
std::string WithLinuxLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // A CR LF pair is one line end; without the skip "a\r\nb" would get an empty line in
      // between.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  // A last line without an end gets one, while an empty text stays empty.
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

// A write may take only part of the bytes, so the loop goes on with the rest. On failure errno
// holds the reason for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The most names tried in one second before giving up.
constexpr int kNameAttempts = 1000;

// The file's bytes: as the work files hold them, or in UTF-8 for a UTF-8
// locale, when the text is all CP437; else in UTF-8.
std::string KeptBytes(const UnsentText& text, bool utf8) {
  std::string bytes;
  if (!text.heading_utf8 && text.body_set == charset::Charset::kCp437) {
    for (const std::string& line : text.heading) bytes += line + "\n";
    bytes += "\n";
    bytes += WithLinuxLineEnds(text.body);
    return utf8 ? Cp437TextToUtf8(bytes) : bytes;
  }
  charset::Converter converter;
  for (const std::string& line : text.heading) {
    bytes += (text.heading_utf8 ? line : Cp437TextToUtf8(line)) + "\n";
  }
  bytes += "\n";
  // Line ends are changed before decoding, which works because CR and LF are single bytes in
  // CP437, CP866 and UTF-8 alike.
  const std::string body = WithLinuxLineEnds(text.body);
  bytes += text.body_set == charset::Charset::kCp437
               ? Cp437TextToUtf8(body)
               : converter.DecodeToUtf8(text.body_set, body).text;
  // The whole file has one encoding: a single character without a CP437 byte, such as "Я" in the
  // subject, keeps heading and body in UTF-8.
  if (!utf8 && converter.Fits(charset::Charset::kCp437, Utf8Characters(bytes))) {
    return Utf8TextToCp437(bytes);
  }
  return bytes;
}

}  // namespace

std::string KeptTextName(const os::LocalTime& now, int attempt) {
  char name[48];
  std::snprintf(name, sizeof name, "ZOLT-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  std::string out = name;
  if (attempt > 1) {
    out += '-';
    out += std::to_string(attempt);
  }
  out += ".TXT";
  return out;
}

base::Result<std::string> KeepUnsentText(const std::string& directory, const os::LocalTime& now,
                                         const UnsentText& text, bool utf8) {
  const std::string bytes = KeptBytes(text, utf8);

  for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
    const std::string path = os::JoinPath(directory, KeptTextName(now, attempt));
    // O_EXCL checks and creates in one step, and a link of that name counts as taken even when its
    // target is missing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      // Saved at once, since building the message may change errno.
      const int error = errno;
      return base::Status::Error(error, "Cannot create " + path + ": " + std::strerror(error));
    }
    bool written = WriteAll(fd, bytes);
    int error = errno;
    if (written && ::fsync(fd) != 0) {
      written = false;
      error = errno;
    }
    // The file is closed after a failed write too, but a close error counts only when nothing
    // failed earlier, so the first reason is reported.
    if (::close(fd) != 0 && written) {
      written = false;
      error = errno;
    }
    if (!written) {
      ::unlink(path.c_str());
      return base::Status::Error(error, "Cannot write " + path + ": " + std::strerror(error));
    }
    return path;
  }
  return base::Status::Error(EEXIST, "Cannot create a new file for the text in " + directory);
}

}  // namespace compose
