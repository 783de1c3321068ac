#pragma once

#include "reader/app/empty_list.h"

namespace reader {

class ReaderApp;

// Opening and leaving the echomail levels: the area's message list and the
// message viewer, and the jumps along a reply chain.
void OpenArea(ReaderApp& app, EmptyList empty);
void LeaveList(ReaderApp& app);
void ShowMessage(ReaderApp& app);
void CloseMessage(ReaderApp& app);
void GotoNextReply(ReaderApp& app);
void GotoPrevReply(ReaderApp& app);
// Sorts the open message list again by the current sort key (in the area
// list only the key is kept, for the next list opened).
void SortOpenList(ReaderApp& app);

}  // namespace reader
