#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/common/reporter.h"

namespace nodelist {

inline constexpr char kNameIndexName[] = "ZOLTNAME.NL";

// One nodelist entry whose name matched: the record's name (at most 35
// characters) and its address.
struct NameEntry {
  std::string Name;
  uint16_t Zone = 0;
  uint16_t Net = 0;
  uint16_t Node = 0;
  uint16_t Point = 0;

  friend bool operator==(const NameEntry&, const NameEntry&) = default;
};

// Looks a sysop name up in the name index. A record matches when its name,
// capitalised with the compiler's upper-case table (the order the index is
// sorted in), begins with the typed text capitalised the same way. The index
// is open only during one search.
class NodelistLookup {
 public:
  // `index_path`: the name index to search (ZOLTNAME.NL in the reader's
  // current directory, found in any letter case: IndexPathIn).
  explicit NodelistLookup(std::string index_path);

  // Searches for `name`: true when at least one record matches; the matches
  // are then in matches(), in index order. False with no matches when none
  // does, and when the index is missing, unreadable or empty.
  bool IsValid(std::string_view name);
  const std::vector<NameEntry>& matches() const { return matches_; }
  // The name as typed in the last search.
  const std::string& name() const { return name_; }

  // The warning for a name that is not in the nodelist.
  std::string ErrorText() const;
  void Error(reader::Reporter& reporter) const { reporter.Warning(ErrorText()); }

 private:
  std::string Key(std::string_view text) const;
  // Whether `name` through the upper-case table begins with `key`.
  bool Matches(std::string_view name, std::string_view key) const;

  std::string index_path_;
  std::array<uint8_t, 256> upper_;
  std::string name_;
  std::vector<NameEntry> matches_;
};

// The path of the name index in `directory` (empty: the current directory).
std::string IndexPathIn(std::string_view directory);

}  // namespace nodelist
