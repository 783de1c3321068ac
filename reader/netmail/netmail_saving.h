#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ftn/msg/msg_file_header.h"
#include "platform/base/status.h"

namespace netmail {

// Saves the writer's netmail in `folder` (SaveNewMessage): the header, then
// the stored lines of the control-line work file and then of the body work
// file, as the file with the next free number, which is returned. A work
// file that cannot be read gives an error naming it, and nothing is saved.
// The work files are left in place.
base::Result<uint16_t> SaveNetmail(std::string_view folder, const MsgFileHeader& header,
                                   const std::string& control_file, const std::string& body_file);

}  // namespace netmail
