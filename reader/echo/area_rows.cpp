#include "reader/echo/area_rows.h"

#include "platform/base/text.h"

namespace echo {

std::string BuildAreaRow(std::string_view row, const reader::AreaRecord& counts) {
  const long long total =
      static_cast<long long>(counts.UnreadCount) + counts.ReadCount + counts.DeletedCount;
  std::string out(row.substr(0, kAreaRowTextWidth));
  out += kBar;
  out += base::RightAligned(counts.UnreadCount, 4);
  out += kBar;
  out += base::RightAligned(counts.ReadCount, 4);
  out += kBar;
  out += base::RightAligned(counts.DeletedCount, 4);
  out += kBar;
  out += base::RightAligned(total, 4);
  out += kBar;
  return out;
}

void RebuildAreaRows(reader::ReaderState& state, uint16_t top, uint16_t height) {
  static const reader::AreaRecord kNoCounts{};
  reader::RowTable& rows = state.Rows(reader::vmAreaList);
  const uint32_t count = state.RowCount[reader::vmAreaList];
  for (uint32_t i = top; i <= static_cast<uint32_t>(top) + height && i < count; ++i) {
    if (i + 1 > static_cast<uint32_t>(reader::kMaxAreas)) break;
    const int board = state.AreaTable[i + 1].Board;
    const bool valid_board = board >= 1 && board <= reader::kMaxAreas;
    rows[i] = BuildAreaRow(rows[i], valid_board ? state.AreaTable[board] : kNoCounts);
  }
}

bool AreaRowRefresh::Refresh(reader::ReaderState& state, uint16_t top, uint16_t height) {
  if (valid_ && top == remembered_top_ && height == remembered_height_) return false;
  RebuildAreaRows(state, top, height);
  remembered_top_ = top;
  remembered_height_ = height;
  valid_ = true;
  return true;
}

}  // namespace echo
