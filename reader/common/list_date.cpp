/*
 * Parses the eight-character list date strictly and builds on that parser to turn row text into a
 * sortable key, passing undated text through unchanged.
 */
#include "reader/common/list_date.h"

#include <cstdio>

namespace reader {
namespace {

constexpr std::size_t kListDateLength = 8;

// A two-character field at `from`: optional leading blanks, then digits.
std::optional<int> Field(std::string_view text, std::size_t from) {
  std::string_view field = text.substr(from, 2);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  int value = 0;
  // Blanks are skipped only in front, so "1 " fails here on its trailing blank.
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<ListDate> ParseListDate(std::string_view text) {
  // The length is tested first, which keeps the indexing here and the field offsets 0, 3 and 6 in
  // range.
  if (text.size() != kListDateLength || text[2] != '-' || text[5] != '-') return std::nullopt;
  const std::optional<int> year = Field(text, 0);
  const std::optional<int> month = Field(text, 3);
  const std::optional<int> day = Field(text, 6);
  if (!year || !month || !day) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  return ListDate{*year >= 80 ? 1900 + *year : 2000 + *year, *month, *day};
}

std::string ListDateSortKey(std::string_view text) {
  const std::optional<ListDate> date = ParseListDate(text.substr(0, kListDateLength));
  if (!date) return std::string(text);
  char key[16];
  std::snprintf(key, sizeof key, "%04d-%02d-%02d", date->year, date->month, date->day);
  // A parsed date guarantees at least eight characters, so this substr cannot throw.
  return key + std::string(text.substr(kListDateLength));
}

}  // namespace reader
