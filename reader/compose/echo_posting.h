#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ftn/charset/charset.h"
#include "ftn/hudson/message_base.h"
#include "ftn/hudson/message_header.h"
#include "platform/base/status.h"
#include "platform/os/clock.h"
#include "reader/common/reader_state.h"
#include "reader/common/reporter.h"

namespace compose {

// What a posting is (PostMode): a new message, an answer (reply or forward,
// which carry the answered MSGID), or the re-edit of the shown message.
inline constexpr uint8_t kPostNew = 0;
inline constexpr uint8_t kPostAnswer = 1;
inline constexpr uint8_t kPostReEdit = 5;

// The New Message dialog's outcome, with the list it started from.
struct EchoPosting {
  uint8_t post_mode = kPostNew;
  std::string subject;
  std::string to;
  std::string crossposts;          // the "Crossposted in:" text as closed
  std::string initial_crossposts;  // and as the dialog was given it
  // The set the body work file was stored in; the fields (UTF-8) are
  // stored in it too.
  charset::Charset charset = charset::Charset::kCp437;
};

struct StoredCopy {
  hudson::MessageHeader header;
  uint16_t record = 0;  // its header record
};

struct StoredPosting {
  int copies = 0;
  // The area names (upper case, in the list's order) whose copy was stored, and
  // those whose copy the base refused.
  std::vector<std::string> stored_in;
  std::vector<std::string> refused_in;
  // The copy the open message list shows: the last one stored on the open
  // area's board; for a re-edit, else the last one stored. A new message or
  // answer stored only in other areas has none.
  std::optional<StoredCopy> listed;
};

// False when the base has no message number left (HighestNumber is 32767).
bool HasNumberLeft(hudson::MessageBase& base);
std::string NoNumberLeftText();
std::string AreaNotFoundText(std::string_view upper_name);

// After the body was written: writes the control-line file (MSGID from the
// open area's address and a fresh serial, REPLY for an answer to a message
// with a MSGID or, for a re-edit, the old copy's REPLY line if it had one,
// PID, the crosspost lines when the list was
// changed) and stores the control lines and the body once per line of the
// crosspost list that names a configured area, counting each copy in its
// area. A line naming no area gets the "Area not found" warning; a copy the
// base refuses gets an error box with the reason; the other lines are
// stored all the same. Fails only on a work-file error.
base::Result<StoredPosting> StoreEchoPosting(reader::ReaderState& state, hudson::MessageBase& base,
                                             reader::Reporter& reporter, const os::LocalTime& now,
                                             const std::string& directory,
                                             const EchoPosting& posting);

// Puts the listed copy into the open message list: for a re-edit in place of
// the row under the cursor (its entry takes the new number and record),
// else as a new last row, unread, or read when the ignore filters match it.
// A full list gets no new row. Sorting is the caller's.
void AddPostedRow(reader::ReaderState& state, const StoredCopy& copy, uint8_t post_mode);

}  // namespace compose
