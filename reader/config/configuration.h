#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "reader/common/reader_state.h"

namespace config {

inline constexpr std::string_view kConfigFileName = "ZOLT.CTL";

// Status codes of LoadConfiguration. Each is fatal: the app shows the
// status's message in an error box (centred when it begins with
// ftn::kCentre) and ends with exit code 0.
inline constexpr int kConfigNotFound = 1;   // the file cannot be opened or read
inline constexpr int kConfigEndOfFile = 2;  // the file ends where a value line is due
inline constexpr int kConfigBadLine = 3;    // an area line out of range, a list too long

inline constexpr std::size_t kMaxLineLength = 255;
inline constexpr std::size_t kAreaRowCountColumn = 75;  // the count starts after this many

// What loading needs from the message base, passed in so that this layer does
// not depend on it. Either may be empty: then no base is opened and every
// count is 0.
struct BaseHooks {
  // Called with MsgBaseDir as soon as it has been read.
  std::function<void(const std::string& directory)> open_base;
  // The active message count of board 1..200, shown in the area rows.
  std::function<uint16_t(int board)> active_count;
};

// Reads ZOLT.CTL from `directory` (empty: the current directory), by its
// exact name first, then in any letter case, into `state`: Config,
// OriginLines, CurrentAka := 1, area slots 1..n, the area-list rows in
// RowTables[vmAreaList] and RowCount[vmAreaList]. Shows nothing.
[[nodiscard]] base::Status LoadConfiguration(std::string_view directory, reader::ReaderState& state,
                                             const BaseHooks& hooks);

// The same from the file's contents (lines ended by CR LF or LF; a ^Z ends
// the text as in a DOS text file).
[[nodiscard]] base::Status ParseConfiguration(std::string_view contents, reader::ReaderState& state,
                                              const BaseHooks& hooks);

// An area-list row: two spaces, the name, spaces up to column 75, the count
// right-aligned in 4 characters.
std::string BuildAreaRow(std::string_view name, uint16_t count);

// A directory as configured, without one trailing "\" or "/" ("C:\" becomes
// "C:"). A lone "/" or "\" is the root and stays, so that it never turns into
// the current directory.
std::string RemoveTrailingSeparator(std::string_view directory);

}  // namespace config
