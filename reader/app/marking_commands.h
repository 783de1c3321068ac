#pragma once

namespace reader {

class ReaderApp;

// The marking commands on the selected entry of the open list (or the shown
// message), keeping the area counts right.
void MarkRead(ReaderApp& app);
void Unmark(ReaderApp& app);
void MarkDeleted(ReaderApp& app);
// Every entry of the open list back to unread.
void UnmarkAll(ReaderApp& app);

}  // namespace reader
