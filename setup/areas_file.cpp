/*
 * Turns the text of an area list into tags with descriptions and appends the unknown ones to a
 * configuration. ReadAreaListings first gathers the lines that count and then settles on one
 * format for the whole text, since the first line means something else in each. AddListedAreas
 * takes that result and fills the table slots after AreaCount.
 */
#include "setup/areas_file.h"

#include "platform/base/text.h"
#include "setup/point_check.h"

namespace setup {
namespace {

std::vector<std::string> Words(std::string_view line) {
  const std::vector<std::string_view> words = base::SplitWords(line);
  return {words.begin(), words.end()};
}

// A node list entry of AREAS.BBS: "2:280/1", "280/1", "1", ".7" and the like.
bool LooksLikeAddress(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (!(c >= '0' && c <= '9') && c != ':' && c != '/' && c != '.' && c != '@') return false;
  }
  return true;
}

// "P INTL.CAFE 2:280/1 .7" passes, as everything after the second word looks like an address;
// "LOCAL.CHAT Local chat" fails at "chat".
bool IsAreasBbsLine(const std::vector<std::string>& words) {
  if (words.size() < 3) return false;
  for (std::size_t i = 2; i < words.size(); ++i) {
    if (!LooksLikeAddress(words[i])) return false;
  }
  return true;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Dropping '\r' makes lines that end in CR LF read like those that end in LF.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

}  // namespace

std::vector<AreaListing> ReadAreaListings(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    lines.push_back(line);
  }
  bool areas_bbs = false;
  // Starts at the second line, because the first would be the origin line. One matching line is
  // enough to decide for the whole text.
  for (std::size_t i = 1; i < lines.size() && !areas_bbs; ++i) {
    areas_bbs = IsAreasBbsLine(Words(lines[i]));
  }
  std::vector<AreaListing> listings;
  for (std::size_t i = areas_bbs ? 1 : 0; i < lines.size(); ++i) {
    const std::vector<std::string> words = Words(lines[i]);
    if (areas_bbs) {
      // The path in words[0] is not kept, and a line without a tag is passed over.
      if (words.size() >= 2) listings.push_back({words[1], ""});
      continue;
    }
    const std::size_t blank = lines[i].find_first_of(" \t");
    listings.push_back(
        {words[0], blank == std::string::npos ? "" : Trimmed(lines[i].substr(blank))});
  }
  return listings;
}

int AddListedAreas(config::Configuration& control, const std::vector<AreaListing>& listings) {
  int added = 0;
  const uint8_t origin = control.OriginLines[1].empty() ? 0 : 1;
  for (const AreaListing& listing : listings) {
    bool known = false;
    for (int slot = 1; slot <= control.AreaCount && !known; ++slot) {
      // Areas added earlier in this call are searched too, so a tag listed twice is added once.
      known = base::UpperAscii(AreaTag(control.AreaTable[slot])) == base::UpperAscii(listing.tag);
    }
    if (known) continue;
    if (control.AreaCount >= config::kMaxAreas) break;
    // Unlike the search in the area form, this one runs past the last board: ending at kMaxAreas +
    // 1 means that none is free.
    int board = 1;
    while (board <= config::kMaxAreas && !BoardIsFree(control, board, 0)) ++board;
    if (board > config::kMaxAreas) break;
    config::AreaRecord& area = control.AreaTable[++control.AreaCount];
    area = config::AreaRecord{};
    area.Name = listing.description.empty() ? listing.tag : listing.tag + " " + listing.description;
    area.Board = static_cast<uint8_t>(board);
    area.AkaIndex = 1;
    area.OriginIndex = origin;
    ++added;
  }
  return added;
}

}  // namespace setup
