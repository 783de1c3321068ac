/*
 * Puts the text that NotesText makes from the application state into a memo and runs the dialog
 * over it. The text goes one way: the record is local and is not read after the dialog ends.
 */
#include "reader/app/compose/notes_dialog.h"

#include <memory>

#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/memo_data.h"
#include "reader/app/reader_app.h"
#include "reader/compose/notes_text.h"
#include "reader/editor/message_memo.h"

namespace reader {

void ShowNotes(ReaderApp& app) {
  tv::Dialog dialog(tv::Rect(0, 0, 41, 18), "Notes");
  dialog.SetOptions(dialog.options() | tv::ofCentered);
  dialog.SetHelpCtx(hcDialog);
  // The memo and the record share kNotesBufferSize as their limit.
  dialog.Insert(std::make_unique<editor::MessageMemo>(tv::Rect(2, 2, 39, 12), nullptr, nullptr,
                                                      compose::kNotesBufferSize));
  dialog.Insert(
      std::make_unique<tv::Button>(tv::Rect(5, 14, 36, 16), "OK", tv::cmOK, tv::bfDefault));
  // One entry, for the memo; the button has none.
  tv::DataRecord data{
      tv::MemoData::FromText(compose::NotesText(app.state()), compose::kNotesBufferSize)};
  (void)app.ExecuteDialog(dialog, &data);
}

}  // namespace reader
