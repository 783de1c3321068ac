#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ftn/address/address.h"
#include "ftn/config/configuration.h"
#include "ftn/config/mail_settings.h"
#include "ftn/packet/packed_message.h"

namespace mail {

// Where the tosser puts one message.
enum class Destination {
  kArea,             // echomail of a configured area: its board
  kBadBoard,         // echomail of an unknown area, with a BadBoard
  kKept,             // echomail of an unknown area, without one: kept in a packet
  kNetmailForUs,     // netmail to one of our addresses
  kNetmailForOther,  // netmail to anyone else: kept in the netmail folder too
};

struct Route {
  Destination destination = Destination::kArea;
  uint8_t board = 0;        // kArea, kBadBoard
  std::string area;         // echomail: the tag as the message has it
  ftn::Address netmail_to;  // netmail: the destination address
};

// What the routing needs of ZOLT.CTL and ZOLTMAIL.CFG.
struct TossTargets {
  struct Area {
    std::string tag;  // upper case
    uint8_t board = 0;
  };
  std::vector<Area> areas;
  std::vector<ftn::Address> akas;
  uint16_t bad_board = 0;

  static TossTargets From(const config::Configuration& configuration, const MailSettings& settings);
  // The board of `tag` (any letter case), if it is configured.
  std::optional<uint8_t> BoardOf(std::string_view tag) const;
  bool IsOurs(const ftn::Address& address) const;
};

// The area tag of a ZOLT.CTL area: the first word of its name.
std::string AreaTagOfName(std::string_view name);

// Decides where `message`, from a packet of zone `packet_zone`, goes.
Route RouteMessage(const ftn::PackedMessage& message, uint16_t packet_zone,
                   const TossTargets& targets);

}  // namespace mail
