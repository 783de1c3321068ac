#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ftn/config/configuration.h"
#include "platform/base/status.h"
#include "reader/common/reader_state.h"

namespace config {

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

// Reads ZOLT.CTL (see LoadConfiguration) into `state`: Config, OriginLines,
// CurrentAka := 1, area slots 1..n, the area-list rows in
// RowTables[vmAreaList] and RowCount[vmAreaList]. On an error the state holds
// what was read before it. Shows nothing.
[[nodiscard]] base::Status LoadReaderConfiguration(std::string_view directory,
                                                   reader::ReaderState& state,
                                                   const BaseHooks& hooks);

// The same from the file's contents.
[[nodiscard]] base::Status ParseReaderConfiguration(std::string_view contents,
                                                    reader::ReaderState& state,
                                                    const BaseHooks& hooks);

// An area-list row: two spaces, the name, spaces up to column 75, the count
// right-aligned in 4 characters.
std::string BuildAreaRow(std::string_view name, uint16_t count);

}  // namespace config
