/*
 * Keeps a journal of numbered steps, one text line per step, so that the last step begun can be
 * found again after an interruption. Begin appends a line made by Encode, LastStep reads the last
 * complete line back through Decode, and Remove deletes the file. The file is opened by the first
 * Begin and stays open until Remove or the destructor.
 */
#include "mail/toss_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/os/whole_file.h"

namespace mail {
namespace {

// Accepts digits alone, over the whole text: "12" gives 12, while "", "-1", "12x" and a value too
// large for 64 bits give none.
std::optional<uint64_t> Number(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

TossJournal::~TossJournal() {
  if (fd_ >= 0) ::close(fd_);
}

// Writes index, kind and mark, as in "3 N 17"; an echo step adds its sizes. The closing LF is what
// tells LastStep that the line is complete.
std::string TossJournal::Encode(const JournalStep& step) {
  std::string line = std::to_string(step.index) + " " + static_cast<char>(step.kind) + " " +
                     std::to_string(step.mark);
  if (step.kind == JournalStep::Kind::kEcho) {
    for (uint64_t size : step.sizes) {
      line += ' ';
      line += std::to_string(size);
    }
  }
  return line + "\n";
}

std::optional<JournalStep> TossJournal::Decode(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    words.push_back(line.substr(0, space));
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  }
  if (words.size() < 3 || words[1].size() != 1) return std::nullopt;
  const char kind = words[1][0];
  // Index, kind and mark make three words; kind E has four sizes more, hence seven.
  const std::size_t expected = kind == 'E' ? 7 : 3;
  if ((kind != 'E' && kind != 'N' && kind != 'S') || words.size() != expected) {
    return std::nullopt;
  }
  const auto index = Number(words[0]);
  const auto mark = Number(words[2]);
  // The mark is stored in 32 bits; a larger number is refused here, as the cast below would cut it
  // silently.
  if (!index || !mark || *mark > UINT32_MAX) return std::nullopt;
  JournalStep step{static_cast<std::size_t>(*index), static_cast<JournalStep::Kind>(kind),
                   static_cast<uint32_t>(*mark)};
  for (std::size_t i = 3; i < words.size(); ++i) {
    const auto size = Number(words[i]);
    if (!size) return std::nullopt;
    step.sizes[i - 3] = *size;
  }
  return step;
}

// None means no usable step: the file cannot be read, has no complete line, or its last complete
// line does not decode. From "0 N 5", "1 N 6" and a cut "2 E" it returns step 1.
std::optional<JournalStep> TossJournal::LastStep() const {
  const base::Result<std::string> text = os::ReadWholeFile(path_);
  if (!text.ok()) return std::nullopt;
  std::string_view all = *text;
  // A line without its LF was cut by a kill during its write: not begun.
  const std::size_t end = all.rfind('\n');
  if (end == std::string_view::npos) return std::nullopt;
  all = all.substr(0, end);
  const std::size_t start = all.rfind('\n');
  return Decode(start == std::string_view::npos ? all : all.substr(start + 1));
}

base::Status TossJournal::Begin(const JournalStep& step) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
      return base::Status::Error(errno, "cannot write " + path_ + ": " + std::strerror(errno));
    }
  }
  const std::string line = Encode(step);
  ssize_t written;
  do {
    written = ::write(fd_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  // A short write counts as a failure too. It sets no errno, so EIO stands in for it.
  if (written != static_cast<ssize_t>(line.size())) {
    const int error = written < 0 ? errno : EIO;
    return base::Status::Error(error, "cannot write " + path_ + ": " + std::strerror(error));
  }
  return base::Status::Ok();
}

base::Status TossJournal::Remove() {
  if (fd_ >= 0) {
    ::close(fd_);
    // Keeps the destructor from closing the descriptor a second time and lets a later Begin open a
    // new file.
    fd_ = -1;
  }
  // A journal that is already gone counts as removed.
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    return base::Status::Error(errno, "cannot remove " + path_ + ": " + std::strerror(errno));
  }
  return base::Status::Ok();
}

}  // namespace mail
