#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace netmail {

struct Recipient {
  std::string name;
  bool is_to = false;  // the To name, which gets the dialog's address

  friend bool operator==(const Recipient&, const Recipient&) = default;
};

// The recipients of one netmail: each line of the "CC:" text (lines end in
// CR LF, CR or LF), then the To name last. Names lose their leading and
// trailing blanks and are cut to 35 characters; blank ones are left out.
std::vector<Recipient> SplitRecipients(std::string_view cc_text, std::string_view to_name);

}  // namespace netmail
