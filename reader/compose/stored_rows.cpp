/*
 * Copies one view's rows and, when they are held as UTF-8 for a message in another set, encodes
 * each back into it.
 */
#include "reader/compose/stored_rows.h"

#include <algorithm>

#include "ftn/charset/converter.h"
#include "reader/echo/shown_rows.h"

namespace compose {

std::vector<std::string> RowsAsStored(const reader::ReaderState& state, uint16_t mode) {
  // A count beyond the table is cut to its size, which bounds the copy below.
  const int count = std::min<int>(state.RowCount[mode], reader::kRowTableSize);
  const reader::RowTable& rows = state.RowTables[mode];
  const charset::Charset set = state.RowCharset[mode];
  std::vector<std::string> stored(rows.begin(), rows.begin() + count);
  if (!echo::RowsAreUtf8(set) || set == charset::Charset::kUtf8) return stored;
  charset::Converter converter;
  for (std::string& row : stored) row = converter.EncodeUtf8(set, row).bytes;
  return stored;
}

}  // namespace compose
