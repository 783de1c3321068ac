#pragma once

namespace reader {

class ReaderApp;

// Writes the shown message, as displayed, into a file the user picks in the
// file dialog; an existing file is replaced or appended to as the user says.
// A file that cannot be written is reported and the reader goes on.
void MessageToFile(ReaderApp& app);

}  // namespace reader
