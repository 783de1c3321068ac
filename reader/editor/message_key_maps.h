#pragma once

#include <span>

#include "platform/tv/editor.h"

namespace editor {

// The five key maps of the message memo: map 0 for keys without a prefix,
// then the maps after Ctrl-Q (1), Ctrl-K (2), Ctrl-O (3) and Ctrl-J (4).
std::span<const tv::KeyMap> MessageKeyMaps();

}  // namespace editor
