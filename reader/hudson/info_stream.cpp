/*
 * Keeps one info record at offset 0 of a file behind a sticky failure flag: after a failed open,
 * read or write, Read decodes a record of zeros and Write does nothing, until Close or a
 * successful Open clears the flag.
 */
#include "reader/hudson/info_stream.h"

namespace hudson {

void InfoStream::Open(const std::string& path) { failed_ = file_.Open(path) != 0; }

void InfoStream::Close() {
  file_.Close();
  failed_ = false;
}

MessageBaseInfo InfoStream::Read() {
  MessageBaseInfoBytes bytes{};
  if (!failed_) {
    std::size_t got = 0;
    int error = 0;
    if (!file_.ReadAt(0, bytes, &got, &error)) {
      failed_ = true;
      // What arrived stays; the rest of the record is zero.
      std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), uint8_t{0});
    }
  }
  return DecodeMessageBaseInfo(bytes);
}

void InfoStream::Write(const MessageBaseInfo& info) {
  if (failed_) return;
  int error = 0;
  if (!file_.WriteAt(0, EncodeMessageBaseInfo(info), &error)) failed_ = true;
}

}  // namespace hudson
