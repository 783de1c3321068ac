#pragma once

#include <cstdint>

#include "reader/app/empty_list.h"

namespace reader {

class ReaderApp;

// Opening and leaving the netmail levels: the folder's list and the viewer,
// and the jumps along a reply chain.
//
// Lists the netmail folder (cmNetmail); an empty folder gives a box, then the
// list without rows or, by `empty`, none.
void ScanNetmailFolder(ReaderApp& app, EmptyList empty);
// Opens the row under the list cursor in the viewer.
void ShowNetmail(ReaderApp& app);
// Esc in the viewer: the list comes back with its cursor on the next row.
void CloseNetmail(ReaderApp& app);
// Esc in the list: writes the marks back, deletes the files of the rows
// marked deleted, and returns to the area list.
void LeaveNetmailList(ReaderApp& app);
// "-" and "+" in the viewer: the message this one answers, or the answer to
// it, when it is in the list; otherwise nothing happens. Returns whether
// the viewer moved to another message.
bool FollowReplyTo(ReaderApp& app);
bool FollowNextReply(ReaderApp& app);
// Del in the viewer: marks the shown message deleted and shows the next one
// of its chain, or closes the viewer when there is none.
void DeleteShownNetmail(ReaderApp& app);
// Adds message `number`, just written to the folder, to the open netmail
// list and puts the cursor on it. Does nothing when no netmail list is open
// or the list is full.
void AddNetmailRow(ReaderApp& app, uint16_t number);

}  // namespace reader
