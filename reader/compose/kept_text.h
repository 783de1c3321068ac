#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ftn/charset/charset.h"
#include "platform/base/status.h"
#include "platform/os/clock.h"

namespace compose {

// A text the user wrote that the reader could not send, kept for the user in
// a file of its own in the reader's folder: ZOLT-YYYYMMDD-HHMMSS.TXT from
// the local time, with -2, -3 ... before the dot when that name is taken,
// so that the files sort by time and none is ever overwritten.
std::string KeptTextName(const os::LocalTime& now, int attempt);

// What goes into the file: a few lines saying where the text was to go and
// what became of it ("To: ...", "Subject: ...", "Areas: ..."), an empty
// line, then the body with CR LF or CR line ends as the work files hold
// them. The heading is in CP437, or in UTF-8 (a dialog's fields); the body
// in the set it was stored in.
struct UnsentText {
  std::vector<std::string> heading;
  std::string body;
  charset::Charset body_set = charset::Charset::kCp437;
  bool heading_utf8 = false;
};

// Creates the file (O_CREAT|O_EXCL, never through a link) in `directory`
// and writes the text with Linux line ends, in UTF-8 when `utf8` (as the
// editor is given it); otherwise in CP437 when every character has a byte
// there, else in UTF-8, so that no character is lost. Returns the file's path; on failure the
// status says why and no half-written file is left.
base::Result<std::string> KeepUnsentText(const std::string& directory, const os::LocalTime& now,
                                         const UnsentText& text, bool utf8);

}  // namespace compose
