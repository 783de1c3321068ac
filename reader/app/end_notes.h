#pragma once

#include <string>
#include <vector>

namespace reader {

class ReaderApp;

// The lines the program prints on stderr once the terminal is restored
// (without the "zolt: " in front): when ZOLT.CTL stopped the start, that
// zoltinst is the remedy; after a file error, what became of the
// text being written (it stays in TEMPIE only when that holds the user's
// text); each program that was not found; then each file that keeps a
// text the reader could not send.
std::vector<std::string> EndOfRunNotes(const ReaderApp& app);

}  // namespace reader
