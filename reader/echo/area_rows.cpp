#include "reader/echo/area_rows.h"

#include "platform/base/text.h"

namespace echo {
namespace {

// A count in the four columns of its field. One that needs more (a board
// of 10,000 messages or more, or a total of three large counts) is shown in
// whole thousands with a "k", so that the row stays 80 columns wide.
std::string CountField(long long value) {
  std::string text = std::to_string(value);
  if (text.size() > 4) text = std::to_string(value / 1000) + "k";
  return base::PadLeft(text, 4);
}

}  // namespace

std::string BuildAreaRow(std::string_view row, const reader::AreaRecord& counts) {
  const long long total =
      static_cast<long long>(counts.UnreadCount) + counts.ReadCount + counts.DeletedCount;
  std::string out(row.substr(0, kAreaRowTextWidth));
  out += kBar;
  out += CountField(counts.UnreadCount);
  out += kBar;
  out += CountField(counts.ReadCount);
  out += kBar;
  out += CountField(counts.DeletedCount);
  out += kBar;
  out += CountField(total);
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
