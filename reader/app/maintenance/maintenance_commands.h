#pragma once

namespace reader {

class ReaderApp;

// The Maintenance menu's commands on the open message list (the echo list or
// the netmail list).
//
// Writes the marks back, removes the messages marked deleted and closes the
// list; the echo list is read again, the netmail list built again only with
// `rebuild` (closing the netmail list purges without it).
void PurgeDeleted(ReaderApp& app, bool rebuild);
// The same for the messages read or deleted; in the netmail list it asks
// first. The list is always built again.
void PurgeReadDeleted(ReaderApp& app);
// Marks deleted the rows the Delete Global dialog's criteria catch.
void DeleteGlobal(ReaderApp& app);

}  // namespace reader
