#include "ftn/msg/msg_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/os/file_lookup.h"

namespace netmail {
namespace {

constexpr std::size_t kMaxStoredLine = 255;
constexpr char kControl = '\x01';
// Attempts at claiming a number that another program takes meanwhile.
constexpr int kClaimAttempts = 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

base::Status WriteError(const std::string& path, int code) {
  return base::Status::Error(code, "Cannot write " + path + ": " + std::strerror(code));
}

// Writes all of `bytes` to `fd` and flushes them to the disk; 0 or errno.
int WriteAndFlush(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  // Flushed before it counts as saved: a tosser removes the packet the
  // message came in once this returns.
  return ::fsync(fd) != 0 ? errno : 0;
}

// Creates `path` in place, for a file system without hard links.
int CreateInPlace(const std::string& path, const std::string& bytes) {
  // O_EXCL never follows a link; O_NOFOLLOW says so.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = WriteAndFlush(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    // EEXIST here would be read as "taken"; a failed write is never that.
    return error == EEXIST ? EIO : error;
  }
  return 0;
}

// Creates `path` only when no file of that name exists, and writes `bytes`.
// Returns EEXIST when the name is taken (by another program meanwhile). The
// bytes go to a hidden file beside it first, which is then linked to the
// name: the name never shows a file half written, even to a program that
// looks while it is written or after this one was stopped.
int CreateWhole(const std::string& path, const std::string& bytes) {
  const std::size_t slash = path.rfind('/');
  std::string temporary =
      (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".new-msg-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return CreateInPlace(path, bytes);
  int error = WriteAndFlush(fd, bytes);
  if (::fchmod(fd, 0644) != 0 && error == 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::link(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    if (error == EPERM || error == ENOTSUP || error == ENOSYS || error == EXDEV) {
      ::unlink(temporary.c_str());
      return CreateInPlace(path, bytes);
    }
  }
  ::unlink(temporary.c_str());
  return error;
}

}  // namespace

uint32_t NumberOfName(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  const std::string_view stem = file_name.substr(0, dot);
  if (stem.empty()) return 0;
  uint32_t number = 0;
  for (char c : stem) {
    if (!IsDigit(c)) return 0;
    number = number * 10 + static_cast<uint32_t>(c - '0');
    if (number > kHighestMsgNumber) return 0;
  }
  return number;
}

std::optional<uint16_t> ListedNumber(std::string_view file_name) {
  if (!os::MatchesPattern(file_name, kMsgPattern)) return std::nullopt;
  const std::string_view stem = file_name.substr(0, file_name.size() - 4);
  if (stem.empty() || stem.size() > 5 || stem.front() == '0') return std::nullopt;
  if (!std::all_of(stem.begin(), stem.end(), IsDigit)) return std::nullopt;
  const uint32_t number = NumberOfName(file_name);
  if (number == 0) return std::nullopt;
  return static_cast<uint16_t>(number);
}

std::vector<ListedMessage> ListMessages(std::string_view folder) {
  std::vector<ListedMessage> messages;
  auto seen = std::make_unique<std::bitset<kHighestMsgNumber + 1>>();
  for (std::string& name : os::ListFiles(folder, kMsgPattern)) {
    std::optional<uint16_t> number = ListedNumber(name);
    if (!number) continue;
    if (!seen->test(*number)) {
      seen->set(*number);
      messages.push_back({*number, std::move(name)});
    } else if (name == std::to_string(*number) + ".msg") {
      // The exact name is the one MsgFilePath opens; a number in two letter
      // cases is rare, so the search for its entry costs nothing in general.
      auto listed = std::find_if(messages.begin(), messages.end(),
                                 [&](const ListedMessage& m) { return m.number == *number; });
      listed->name = std::move(name);
    }
  }
  return messages;
}

std::string FolderFullText() {
  return "\x03No netmail number is left: the folder already holds 65535.msg";
}

base::Result<uint16_t> NextFreeNumber(std::string_view folder) {
  uint32_t highest = 0;
  // Every entry counts, not only the regular files: a folder, a link or a
  // pipe named 7.msg takes the name as much as a file does.
  for (const std::string& name : os::ListNames(folder, kMsgPattern)) {
    highest = std::max(highest, NumberOfName(name));
  }
  if (highest >= kHighestMsgNumber) return base::Status::Error(kFolderFull, FolderFullText());
  return static_cast<uint16_t>(std::max<uint32_t>(highest + 1, kFirstFreeNumber));
}

std::string StoredLines(std::string_view work_text) {
  std::string stored;
  stored.reserve(work_text.size() + 1);
  while (!work_text.empty()) {
    const std::size_t end = work_text.find('\n');
    std::string_view line = work_text.substr(0, end);
    work_text.remove_prefix(end == std::string_view::npos ? work_text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (char c : line.substr(0, kMaxStoredLine)) {
      if (c == kControl || static_cast<unsigned char>(c) >= 0x20) stored += c;
    }
    stored += '\r';
  }
  return stored;
}

base::Result<uint16_t> SaveNewMessage(std::string_view folder, const MsgFileHeader& header,
                                      std::string_view control_text, std::string_view body_text) {
  return SaveNewMessageText(folder, header, StoredLines(control_text) + StoredLines(body_text));
}

base::Result<uint16_t> SaveNewMessageText(std::string_view folder, const MsgFileHeader& header,
                                          std::string_view stored_text) {
  const MsgFileHeaderBytes head = EncodeMsgFileHeader(header);
  std::string bytes(head.begin(), head.end());
  bytes += stored_text;

  base::Result<uint16_t> first = NextFreeNumber(folder);
  if (!first.ok()) return first.status();
  uint32_t number = *first;
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    const std::string path = os::JoinPath(folder, std::to_string(number) + ".msg");
    const int error = CreateWhole(path, bytes);
    if (error == 0) return static_cast<uint16_t>(number);
    if (error != EEXIST) return WriteError(path, error);
    // Taken: by another program meanwhile, or by a name the listing did not
    // show. The next try is above both.
    base::Result<uint16_t> next = NextFreeNumber(folder);
    if (!next.ok()) return next.status();
    number = std::max<uint32_t>(*next, number + 1);
    if (number > kHighestMsgNumber) return base::Status::Error(kFolderFull, FolderFullText());
  }
  return base::Status::Error(EEXIST, "Cannot create a new netmail file in " + std::string(folder));
}

}  // namespace netmail
