/*
 * Decides whether a point's settings fit together before files are made from them. CheckPoint goes
 * from the user name and addresses through the folders to the areas, and stops at the first fault,
 * which it returns as a sentence for the user. Each address goes through CheckAddress, which
 * leaves the reading to the configuration parser and catches that parser's error box as plain text
 * in a KeptText. Areas are numbered from 1 throughout.
 */
#include "setup/point_check.h"

#include "ftn/address/address.h"
#include "ftn/common/reporter.h"

namespace setup {
namespace {

// Keeps the text of the parser's box, which names the part that is wrong.
class KeptText final : public ftn::Reporter {
 public:
  // Nobody is asked anything: the text is stored and 0 is returned as the answer. A second box
  // would replace the text of the first.
  uint16_t Show(ftn::BoxKind, std::string_view text, ftn::BoxButtons) override {
    text_ = text;
    // The centring mark is meant for a box; here the text becomes part of a sentence.
    if (!text_.empty() && text_[0] == ftn::kCentre) text_.erase(0, 1);
    return 0;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

base::Status Fault(const std::string& text) { return base::Status::Error(1, text); }

}  // namespace

std::optional<std::string> CheckAddress(std::string_view text, bool point_wanted,
                                        std::string& why) {
  // Built in steps: g++ 12 warns falsely (-Wrestrict) of a literal added to
  // a temporary string.
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  const std::size_t colon = text.find(':');
  const std::size_t slash = text.find('/');
  // The shape is tested before the parser runs: "2/3" has no colon and "2/3:1" has its slash
  // first, so both are refused here, whatever the parser would make of them.
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) {
    why = quoted + " is not a full address (zone:net/node" + (point_wanted ? ".point" : "") + ")";
    return std::nullopt;
  }
  KeptText kept;
  config::Address address;
  if (!config::ParseAddress(text, "", kept, address)) {
    why = quoted + ": " + kept.text();
    return std::nullopt;
  }
  if (address.Zone == 0) {
    why = quoted + ": the zone is 0";
    return std::nullopt;
  }
  if (point_wanted && address.Point == 0) {
    why = quoted + " is a node; a point's address ends in .point";
    return std::nullopt;
  }
  if (!point_wanted && address.Point != 0) {
    why = quoted + " is a point; the boss is a node";
    return std::nullopt;
  }
  // The formatted address is returned, not the text as typed, so callers can store one uniform
  // spelling. On success `why` is not touched.
  return config::FormatAddress(address);
}

bool BoardIsFree(const config::Configuration& control, int board, int except_slot) {
  // Slots start at 1, which is why 0 in `except_slot` leaves out no area.
  for (int slot = 1; slot <= control.AreaCount; ++slot) {
    if (slot != except_slot && control.AreaTable[slot].Board == board) return false;
  }
  return true;
}

std::string AreaTag(const config::AreaRecord& area) {
  const std::string& name = area.Name.str();
  // Without a blank, find gives npos and substr takes the whole name. A name that begins with a
  // blank gives an empty tag, which CheckPoint refuses.
  return name.substr(0, name.find(' '));
}

base::Status CheckPoint(const PointSetup& point) {
  const config::AppConfig& c = point.control.Config;
  if (c.UserName.empty()) return Fault("the user name is empty");
  const int akas = AkaCount(point.control);
  if (akas == 0) return Fault("the point has no address");
  std::string why;
  for (int i = 0; i < config::kMaxAkas; ++i) {
    // AkaCount stops at the first empty entry, so a filled one beyond it means a gap. With entries
    // 1 and 3 filled, akas is 1 and the fault names address 3.
    if (i >= akas) {
      if (!c.Akas[i].empty())
        return Fault("address " + std::to_string(i + 1) + " follows an empty one");
      continue;
    }
    if (!CheckAddress(c.Akas[i].view(), true, why)) {
      return Fault("address " + std::to_string(i + 1) + " " + why);
    }
  }
  if (!CheckAddress(point.mail.boss, false, why)) return Fault("the boss " + why);
  if (point.boss_host.empty()) return Fault("the boss's host is empty");
  if (point.mail.password.size() > kMaxPasswordLength) {
    return Fault("the password has " + std::to_string(point.mail.password.size()) +
                 " characters; at most 8 fit in a packet");
  }
  // The configuration line holds only the cut text, so its length would show nothing; `cut_folder`
  // has the whole path.
  if (!point.cut_folder.empty()) {
    return Fault("the folder " + point.cut_folder +
                 " is longer than the 70 characters ZOLT.CTL holds");
  }
  if (c.MsgBaseDir.empty() || c.NetmailDir.empty() || c.ToolsDir.empty()) {
    return Fault("the base, netmail and point folders must be given");
  }
  if (point.mail.inbound.empty() || point.mail.outbound.empty()) {
    return Fault("the inbound and the outbound must be given");
  }
  // Must come before the loop, which uses AreaCount as its bound for indexing AreaTable.
  if (point.control.AreaCount > config::kMaxAreas) return Fault("more than 200 areas");
  for (int slot = 1; slot <= point.control.AreaCount; ++slot) {
    const config::AreaRecord& area = point.control.AreaTable[slot];
    const std::string tag = AreaTag(area);
    if (tag.empty()) return Fault("area " + std::to_string(slot) + " has no tag");
    if (area.Board < 1 || area.Board > config::kMaxAreas) {
      return Fault("area " + tag + ": board " + std::to_string(area.Board) + " is not 1..200");
    }
    // Looking only at earlier slots tests each pair once, and the message names the later area as
    // the one in conflict.
    for (int other = 1; other < slot; ++other) {
      if (point.control.AreaTable[other].Board == area.Board) {
        return Fault("area " + tag + ": board " + std::to_string(area.Board) + " is used by " +
                     AreaTag(point.control.AreaTable[other]) + " already");
      }
    }
    if (area.AkaIndex < 1 || area.AkaIndex > akas) {
      return Fault("area " + tag + ": address " + std::to_string(area.AkaIndex) +
                   " is not one of the point's " + std::to_string(akas));
    }
    if (area.OriginIndex > config::kMaxOrigins) {
      return Fault("area " + tag + ": origin " + std::to_string(area.OriginIndex) + " is not 0..9");
    }
  }
  // 0 means that no bad board is set. Otherwise some area must use that board, so a free board is
  // the fault here.
  if (point.mail.bad_board != 0 && BoardIsFree(point.control, point.mail.bad_board, 0)) {
    return Fault("the bad board " + std::to_string(point.mail.bad_board) + " is no area's board");
  }
  return base::Status::Ok();
}

}  // namespace setup
