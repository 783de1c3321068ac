// A *.msg file as the netmail viewer opens it: the input is the whole file
// (the 190-byte header, then the text). It is written to a folder of its
// own and shown as the message of the first netmail-list row; then its list
// row is built, as the folder list does.
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ftn/msg/msg_file.h"
#include "fuzz/fuzz_support.h"
#include "reader/echo/shown_rows.h"
#include "reader/netmail/netmail_rows.h"
#include "reader/netmail/shown_netmail.h"

namespace {

// The folder of the message file, removed when the run ends.
struct Folder {
  Folder() {
    // In memory where the system has it: a file per run on a disk is slow.
    path = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    path += "/zolt-fuzz-msg-XXXXXX";
    FUZZ_CHECK(::mkdtemp(path.data()) != nullptr);
  }
  ~Folder() {
    ::unlink((path + "/1.msg").c_str());
    ::rmdir(path.c_str());
  }
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const Folder folder;
  const std::string path = folder.path + "/1.msg";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto state = std::make_unique<reader::ReaderState>();
  state->Config.NetmailDir.Assign(folder.path);
  state->ViewMode = reader::vmNetmailList;
  state->RowCount[reader::vmNetmailList] = 1;
  state->EntryStates[0].MsgNum = 1;
  state->EntryStates[0].State = static_cast<uint8_t>(size > 0 ? data[size - 1] % 4 : 0);
  fuzz::QuietReporter reporter;
  const netmail::ShownNetmail shown = netmail::PrepareShownNetmail(*state, reporter);
  FUZZ_CHECK(shown.opened == (size >= netmail::kMsgFileHeaderSize));
  if (!shown.opened) return 0;

  const uint16_t rows = state->RowCount[reader::vmNetmailMessage];
  FUZZ_CHECK(rows <= reader::kRowTableSize);
  // A CP437 row is at most 80 bytes; the row of a message in another set is
  // whole UTF-8 of at most 80 columns.
  const bool utf8 = echo::RowsAreUtf8(state->RowCharset[reader::vmNetmailMessage]);
  for (uint16_t r = 0; r < rows; ++r) {
    const std::string& row = state->Rows(reader::vmNetmailMessage)[r];
    if (utf8) {
      const std::optional<std::size_t> columns = echo::ValidUtf8Columns(row);
      FUZZ_CHECK(columns.has_value());
      FUZZ_CHECK(r < 4 || *columns <= 80);
    } else if (r >= 4) {
      FUZZ_CHECK(row.size() <= 80);
    }
  }
  (void)netmail::BuildNetmailRow(1, shown.header);
  (void)netmail::InitialNetmailState(shown.header, state->Config);
  return 0;
}
