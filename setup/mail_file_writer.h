#pragma once

#include <string>

#include "setup/point_setup.h"

namespace setup {

// ZOLTMAIL.CFG's text: one "Key value" line per setting, keyed as zoltmail
// reads them (Inbound, Outbound, Boss, Password, BadBoard, DupeRing, Log,
// Unpack); an empty optional setting is left out, so that zoltmail's own
// default holds.
std::string WriteMailFile(const MailFile& mail);

}  // namespace setup
