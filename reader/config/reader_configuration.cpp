#include "reader/config/reader_configuration.h"

#include <memory>
#include <utility>

#include "platform/base/text.h"

namespace config {
namespace {

using reader::ReaderState;
using reader::vmAreaList;

// Copies what the file said into the state and builds an area-list row for
// each configured area. The area slots keep their counters: the file gives
// only an area's name, board, AKA and origin index.
void StoreIntoState(const Configuration& configuration, const BaseHooks& hooks,
                    ReaderState& state) {
  state.Config = configuration.Config;
  state.OriginLines = configuration.OriginLines;
  state.CurrentAka = 1;
  state.RowCount[vmAreaList] = configuration.AreaCount;
  for (std::string& row : state.RowTables[vmAreaList]) row.clear();
  for (std::size_t slot = 1; slot <= configuration.AreaCount; ++slot) {
    const AreaRecord& read = configuration.AreaTable[slot];
    AreaRecord& area = state.AreaTable[slot];
    area.Board = read.Board;
    area.AkaIndex = read.AkaIndex;
    area.OriginIndex = read.OriginIndex;
    area.Name = read.Name;
    uint16_t count = hooks.active_count ? hooks.active_count(read.Board) : 0;
    state.RowTables[vmAreaList][slot - 1] = BuildAreaRow(area.Name, count);
  }
}

base::Status Store(base::Status status, const Configuration& configuration, const BaseHooks& hooks,
                   ReaderState& state) {
  StoreIntoState(configuration, hooks, state);
  if (status.ok()) state.ShowHidden = false;
  return status;
}

}  // namespace

std::string BuildAreaRow(std::string_view name, uint16_t count) {
  return base::PadRight("  " + std::string(name), kAreaRowCountColumn) +
         base::RightAligned(count, 4);
}

base::Status ParseReaderConfiguration(std::string_view contents, ReaderState& state,
                                      const BaseHooks& hooks) {
  auto configuration = std::make_unique<Configuration>();
  base::Status status = ParseConfiguration(contents, *configuration, hooks.open_base);
  return Store(std::move(status), *configuration, hooks, state);
}

base::Status LoadReaderConfiguration(std::string_view directory, ReaderState& state,
                                     const BaseHooks& hooks) {
  auto configuration = std::make_unique<Configuration>();
  base::Status status = LoadConfiguration(directory, *configuration, hooks.open_base);
  // A file that cannot be read leaves the state as it was.
  if (status.code() == kConfigNotFound) return status;
  return Store(std::move(status), *configuration, hooks, state);
}

}  // namespace config
