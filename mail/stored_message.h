#pragma once

#include <string>

#include "ftn/hudson/message_base.h"

namespace mail {

// The whole stored text of a message: its blocks' meaningful characters in
// order.
std::string StoredText(hudson::MessageBase& base, const hudson::MessageHeader& header);

}  // namespace mail
