#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Checks that the five files of the base in DIR agree with each other the
// way a reader and a tosser rely on: whole records in every file; one index,
// to-index and header record per message; each index record naming the
// number and board of its header (or -1 for a removed message, whose header
// is marked deleted); every header's text within MSGTXT.BBS; HighMsg at
// least every number; each board's ActiveMsgs equal to the messages the index
// holds for it (a message marked deleted counts until it is removed).
// Returns one line per problem found; none for a sound base.
std::vector<std::string> CheckBase(std::string_view dir);

}  // namespace tools
