/*
 * Resolves the indices kept in the reader state to an area record, an address or an origin text.
 * Each index is checked first, so a bad one gives a fallback value and no access outside a table.
 */
#include "reader/compose/area_identity.h"

namespace compose {
namespace {

std::string AkaText(const reader::ReaderState& state, int index) {
  if (index < 1 || index > reader::kMaxAkas) index = 1;
  return state.Config.Akas[static_cast<std::size_t>(index - 1)].str();
}

}  // namespace

const reader::AreaRecord& OpenArea(const reader::ReaderState& state) {
  // Static, so the returned reference outlives the call.
  static const reader::AreaRecord kNoArea;
  // AreaTable has 201 slots: row 199 gives slot 200, the last one, and row 200 gives 201 and so
  // the empty record.
  const std::size_t slot = state.CurrentRow[reader::vmAreaList] + 1u;
  return slot < state.AreaTable.size() ? state.AreaTable[slot] : kNoArea;
}

std::string AreaAddress(const reader::ReaderState& state, const reader::AreaRecord& area) {
  return AkaText(state, area.AkaIndex);
}

std::string AreaOrigin(const reader::ReaderState& state, const reader::AreaRecord& area) {
  if (area.OriginIndex >= state.OriginLines.size()) return {};
  return state.OriginLines[area.OriginIndex];
}

std::string CurrentAkaAddress(const reader::ReaderState& state) {
  return AkaText(state, state.CurrentAka);
}

}  // namespace compose
