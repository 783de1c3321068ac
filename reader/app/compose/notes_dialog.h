#pragma once

namespace reader {

class ReaderApp;

// Shows the shown message's control lines in the Notes dialog. What is typed
// there is dropped with the dialog.
void ShowNotes(ReaderApp& app);

}  // namespace reader
