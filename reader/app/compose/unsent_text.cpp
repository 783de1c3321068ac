/*
 * Copies the body work file into a kept file and words the outcome as text for a box. KeepBodyText
 * stops at the first step that fails, and both failures go through NotKeptText, so the caller
 * always gets displayable text and no status. The other two functions only build strings.
 */
#include "reader/app/compose/unsent_text.h"

#include <cstring>

#include "platform/os/file_lookup.h"
#include "platform/os/locale.h"
#include "reader/app/reader_app.h"
#include "reader/compose/kept_text.h"
#include "reader/compose/work_file.h"

namespace reader {
namespace {

std::string NotKeptText(const base::Status& status) {
  std::string text = "\x03The text could not be kept:\r\x03";
  // Positive codes are taken as errno values, so 2 reads "No such file or directory" on Linux;
  // zero or negative codes use the status's own message.
  if (status.code() > 0) return text + std::strerror(status.code());
  return text + status.message();
}

}  // namespace

std::string KeepBodyText(ReaderApp& app, const std::vector<std::string>& heading,
                         charset::Charset body_set, bool heading_utf8) {
  base::Result<std::string> body =
      compose::ReadWorkFile(os::JoinPath(app.directory(), compose::kBodyFileName));
  if (!body.ok()) return NotKeptText(body.status());
  base::Result<std::string> kept =
      compose::KeepUnsentText(app.directory(), app.clock().Now(),
                              {heading, *body, body_set, heading_utf8}, os::LocaleIsUtf8());
  if (!kept.ok()) return NotKeptText(kept.status());
  // Reached only once the text has been kept, so a failure notes no file.
  app.NoteKeptText(*kept);
  // Shows the name without its folder: "/a/b.txt" gives "b.txt". With no slash, npos + 1 wraps to
  // 0 and the whole path is shown.
  return "\x03The text is kept in\r\x03" + kept->substr(kept->rfind('/') + 1);
}

std::string CentredLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += kCentre;
    text += line;
    text += '\r';
  }
  return text;
}

std::string ListLine(const std::string& label, const std::vector<std::string>& names) {
  std::string line = label;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The separator precedes each name, so an empty list returns the label with no trailing blank.
    line += i == 0 ? " " : ", ";
    line += names[i];
  }
  return line;
}

}  // namespace reader
