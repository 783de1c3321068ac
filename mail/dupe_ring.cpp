/*
 * Remembers the newest MSGIDs of each area in a queue, which tells the oldest, and a count map,
 * which answers lookups without walking the queue. Both must change together. Tags are folded to
 * upper case on each way in. Load hands the file's text to Decode, which fills the ring through
 * Add, so the capacity rule lives in one place; Save writes what Encode gives.
 */
#include "mail/dupe_ring.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/base/text.h"
#include "platform/os/whole_file.h"

namespace mail {

bool DupeRing::Contains(std::string_view area, std::string_view msgid) const {
  const auto found = areas_.find(base::UpperAscii(area));
  if (found == areas_.end()) return false;
  return found->second.count.contains(std::string(msgid));
}

void DupeRing::Add(std::string_view area_tag, std::string_view msgid) {
  // A capacity of 0 stores nothing, and leaving here also keeps front() below from meeting an
  // empty queue. An MSGID seen again keeps its old place and does not become the newest.
  if (capacity_ == 0 || Contains(area_tag, msgid)) return;
  Area& area = areas_[base::UpperAscii(area_tag)];
  if (area.order.size() >= capacity_) {
    // `oldest` refers to the string inside the queue, so the count has to be settled before
    // pop_front destroys it.
    const std::string& oldest = area.order.front();
    if (--area.count[oldest] == 0) area.count.erase(oldest);
    area.order.pop_front();
  }
  area.order.emplace_back(msgid);
  ++area.count[area.order.back()];
}

std::size_t DupeRing::Size(std::string_view area) const {
  const auto found = areas_.find(base::UpperAscii(area));
  return found == areas_.end() ? 0 : found->second.order.size();
}

std::string DupeRing::Encode() const {
  std::string text(kDupeRingSignature);
  text += '\n';
  for (const auto& [tag, area] : areas_) {
    for (const std::string& msgid : area.order) {
      text += tag;
      text += '\t';
      text += msgid;
      text += '\n';
    }
  }
  return text;
}

DupeRing DupeRing::Decode(std::string_view text, std::size_t capacity,
                          std::vector<std::string>& problems) {
  DupeRing ring(capacity);
  if (text.empty()) return ring;
  std::size_t number = 0;
  std::size_t skipped = 0;
  std::size_t first_skipped = 0;
  while (!text.empty()) {
    // A last line without its line end gives npos: the line is then the whole rest, and `text`
    // becomes empty, which ends the loop.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // A wrong first line is reported but still read as an entry, so a file that lost only its
    // signature keeps all its MSGIDs.
    if (number == 1) {
      if (line == kDupeRingSignature) continue;
      problems.push_back("the dupe ring does not start with its signature line");
    }
    const std::size_t tab = line.find('\t');
    // Both sides of the tab must hold something and the tag may have no space: "A<tab>" and "B
    // C<tab>3" are refused.
    const bool readable = tab != std::string_view::npos && tab > 0 && tab + 1 < line.size() &&
                          line.find('\0') == std::string_view::npos &&
                          line.substr(0, tab).find(' ') == std::string_view::npos;
    if (!readable) {
      if (skipped++ == 0) first_skipped = number;
      continue;
    }
    ring.Add(line.substr(0, tab), line.substr(tab + 1));
  }
  if (skipped > 0) {
    problems.push_back(skipped == 1 ? "the dupe ring has 1 damaged line (line " +
                                          std::to_string(first_skipped) + "); it was skipped"
                                    : "the dupe ring has " + std::to_string(skipped) +
                                          " damaged lines (the first is line " +
                                          std::to_string(first_skipped) + "); they were skipped");
  }
  return ring;
}

DupeRing DupeRing::Load(const std::string& path, std::size_t capacity,
                        std::vector<std::string>& problems) {
  // Opening a stream need not set errno. A leftover ENOENT would make an unreadable file pass for
  // an absent one, without a problem being said.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno == ENOENT) return DupeRing(capacity);
    const int error = errno != 0 ? errno : EIO;
    problems.push_back("the dupe ring " + path + " cannot be read (" + std::strerror(error) +
                       "); it starts empty");
    return DupeRing(capacity);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Decode(text.str(), capacity, problems);
}

base::Status DupeRing::Save(const std::string& path) const {
  return os::WriteFileDurably(path, Encode());
}

}  // namespace mail
