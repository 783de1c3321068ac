#include "ftn/hudson/info_stream.h"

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
      // A failed read gives zero bytes: half a counter record is not to be
      // trusted.
      bytes.fill(0);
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
