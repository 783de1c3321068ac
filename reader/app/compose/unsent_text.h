#pragma once

#include <string>
#include <vector>

#include "ftn/charset/charset.h"

namespace reader {

class ReaderApp;

// Keeps the text of the body work file, which the reader could not send,
// in a file of its own in the reader's folder (compose::KeepUnsentText),
// under `heading` (where it was to go and what became of it), in the form
// the user edits text; the file is noted for the lines printed at the end of
// the run. Returns the lines for a box that say where the text is kept, or
// that it could not be kept and why. The body is in `body_set`, the heading
// in UTF-8 (the dialog's fields) unless `heading_utf8` is false (CP437).
std::string KeepBodyText(ReaderApp& app, const std::vector<std::string>& heading,
                         charset::Charset body_set, bool heading_utf8 = true);

// "Stored in: A, B" and the like: `label` and the names joined by commas.
std::string ListLine(const std::string& label, const std::vector<std::string>& names);

// The lines as box lines, each centred and ended by CR.
std::string CentredLines(const std::vector<std::string>& lines);

}  // namespace reader
