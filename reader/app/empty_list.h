#pragma once

namespace reader {

// What opening a message list does when it finds no rows, after its box:
// open the list empty (so that the first message can be written there), or
// stay where the user is (a list that a purge has just emptied).
enum class EmptyList { kOpen, kClose };

}  // namespace reader
