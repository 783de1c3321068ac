/*
 * Matches a message against tables drawn from the configuration and picks the place it goes to.
 * From fills the tables; RouteMessage then asks BoardOf about a message with an area tag and
 * IsOurs about one without. Nothing is stored or changed on the way, and the tosser leans on this
 * when it routes the messages of a half-tossed packet again to rebuild what it held in memory.
 */
#include "mail/toss_route.h"

#include <algorithm>

#include "ftn/packet/control_lines.h"
#include "platform/base/text.h"

namespace mail {

std::string AreaTagOfName(std::string_view name) {
  name = base::TrimBlanks(name);
  // With no blank after the tag, end is npos and substr takes the whole name; "LOCAL.CHAT Chat of
  // the local net" gives "LOCAL.CHAT".
  const std::size_t end = name.find_first_of(" \t");
  return std::string(name.substr(0, end));
}

TossTargets TossTargets::From(const config::Configuration& configuration,
                              const MailSettings& settings) {
  TossTargets targets;
  // Areas are read from entry 1 up; the second bound keeps a too large AreaCount from running past
  // kMaxAreas.
  for (int k = 1; k <= configuration.AreaCount && k <= config::kMaxAreas; ++k) {
    const config::AreaRecord& area = configuration.AreaTable[k];
    const std::string tag = AreaTagOfName(area.Name.view());
    if (tag.empty() || area.Board == 0) continue;
    targets.areas.push_back({base::UpperAscii(tag), area.Board});
  }
  for (const auto& aka : configuration.Config.Akas) {
    if (auto address = ftn::ParseAddress(base::TrimBlanks(aka.view()))) {
      targets.akas.push_back(*address);
    }
  }
  targets.bad_board = settings.bad_board;
  return targets;
}

std::optional<uint8_t> TossTargets::BoardOf(std::string_view tag) const {
  const std::string upper = base::UpperAscii(tag);
  // When two areas share a tag, the first one configured wins.
  for (const Area& area : areas) {
    if (area.tag == upper) return area.board;
  }
  return std::nullopt;
}

bool TossTargets::IsOurs(const ftn::Address& address) const {
  return std::find(akas.begin(), akas.end(), address) != akas.end();
}

Route RouteMessage(const ftn::PackedMessage& message, uint16_t packet_zone,
                   const TossTargets& targets) {
  Route route;
  if (std::optional<std::string> tag = ftn::AreaTag(message.text)) {
    route.area = *tag;
    if (std::optional<uint8_t> board = targets.BoardOf(*tag)) {
      route.destination = Destination::kArea;
      route.board = *board;
    } else if (targets.bad_board != 0) {
      route.destination = Destination::kBadBoard;
      route.board = static_cast<uint8_t>(targets.bad_board);
    } else {
      route.destination = Destination::kKept;
    }
    return route;
  }
  route.netmail_to = ftn::NetmailAddressesOf(message, packet_zone).dest;
  route.destination =
      targets.IsOurs(route.netmail_to) ? Destination::kNetmailForUs : Destination::kNetmailForOther;
  return route;
}

}  // namespace mail
