/*
 * Reads both work files into memory before the folder is touched, so that a failed read of either
 * returns its own status and leaves no half-written message behind.
 */
#include "reader/netmail/netmail_saving.h"

#include "ftn/msg/msg_folder.h"
#include "reader/compose/work_file.h"

namespace netmail {

base::Result<uint16_t> SaveNetmail(std::string_view folder, const MsgFileHeader& header,
                                   const std::string& control_file, const std::string& body_file) {
  base::Result<std::string> control = compose::ReadWorkFile(control_file);
  if (!control.ok()) return control.status();
  base::Result<std::string> body = compose::ReadWorkFile(body_file);
  if (!body.ok()) return body.status();
  return SaveNewMessage(folder, header, *control, *body);
}

}  // namespace netmail
