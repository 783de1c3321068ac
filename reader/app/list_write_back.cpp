/*
 * Brackets the write-back of the current list with a progress bar, taking the row count beforehand
 * because the count is 0 once the writer is done.
 */
#include "reader/app/list_write_back.h"

#include "reader/app/progress_box.h"
#include "reader/hudson/list_state_writer.h"

namespace reader {

void WriteBackLeftList(ReaderState& state, hudson::MessageBase& base, Progress& progress) {
  const uint16_t count = state.RowCount[state.ViewMode];
  if (count > 0) progress.ShowProgress(kUpdatingMessagebase, static_cast<uint16_t>(count - 1));
  hudson::WriteBackListStates(state, base, progress, true);
  if (count > 0) progress.CloseProgress();
}

}  // namespace reader
