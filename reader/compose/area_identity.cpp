#include "reader/compose/area_identity.h"

namespace compose {
namespace {

std::string AkaText(const reader::ReaderState& state, int index) {
  if (index < 1 || index > reader::kMaxAkas) index = 1;
  return state.Config.Akas[static_cast<std::size_t>(index - 1)].str();
}

}  // namespace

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
