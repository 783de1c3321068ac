#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/status.h"

namespace mail {

// The file of the dupe ring, beside the message base.
inline constexpr const char* kDupeRingFileName = "ZOLTDUPE.DAT";
// The first line of the file, so that another file under the name is known.
inline constexpr std::string_view kDupeRingSignature = "ZOLTMAIL DUPE RING 1";

// Per area, the MSGIDs of the last N messages tossed into it: a message
// whose MSGID is there was tossed before (it came twice, or a packet is
// tossed again after a crash) and is not stored again. Area tags are
// compared in any letter case, MSGIDs exactly.
class DupeRing {
 public:
  explicit DupeRing(std::size_t capacity) : capacity_(capacity) {}

  bool Contains(std::string_view area, std::string_view msgid) const;
  // Remembers `msgid` for `area`; the area's oldest one goes when it holds
  // `capacity` already. Adding one that is there changes nothing.
  void Add(std::string_view area, std::string_view msgid);
  std::size_t Size(std::string_view area) const;

  // The file's text: the signature line, then "AREA<tab>MSGID" lines, each
  // area's oldest first.
  std::string Encode() const;
  // Reads a file's text. What cannot be read is skipped and said in
  // `problems` (one sentence each); what can be read is kept, up to the
  // capacity per area (the newest).
  static DupeRing Decode(std::string_view text, std::size_t capacity,
                         std::vector<std::string>& problems);

  // The ring from the file at `path`; no file is an empty ring. A file
  // that cannot be read gives an empty ring and a problem.
  static DupeRing Load(const std::string& path, std::size_t capacity,
                       std::vector<std::string>& problems);
  // Replaces the file whole (see os::WriteFileDurably).
  base::Status Save(const std::string& path) const;

 private:
  struct Area {
    std::deque<std::string> order;  // oldest first
    std::unordered_map<std::string, std::size_t> count;
  };

  std::size_t capacity_;
  std::map<std::string, Area> areas_;  // by upper-case tag: the file's order is stable
};

}  // namespace mail
