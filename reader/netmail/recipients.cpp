/*
 * Cuts the CC text line by line from the front of a view and passes each line, then the To name,
 * through one helper that trims before it shortens, so blanks use up none of the 35 characters.
 */
#include "reader/netmail/recipients.h"

#include "ftn/msg/msg_file_header.h"
#include "platform/base/text.h"

namespace netmail {

namespace {

void Add(std::string_view line, bool is_to, std::vector<Recipient>& out) {
  line = base::TrimBlanks(line);
  if (line.empty()) return;
  out.push_back({std::string(line.substr(0, kMaxNameLength)), is_to});
}

}  // namespace

std::vector<Recipient> SplitRecipients(std::string_view cc_text, std::string_view to_name) {
  std::vector<Recipient> out;
  while (!cc_text.empty()) {
    const std::size_t end = cc_text.find_first_of("\r\n");
    Add(cc_text.substr(0, end), false, out);
    if (end == std::string_view::npos) break;
    // compare stops at the end of the text, so a final lone CR does not match the pair and counts
    // as one character.
    const std::size_t next = cc_text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    cc_text.remove_prefix(next);
  }
  Add(to_name, true, out);
  return out;
}

}  // namespace netmail
