/*
 * Writes the binkd.conf of a point from its setup, and reads the boss and the folders back from
 * such a text. WriteBinkdConfig refuses values that would break a line before it builds any text.
 * ReadBinkdLink finds its values by their word position in the domain, inbound and node lines, so
 * a change to the layout of these lines must be made in both functions.
 */
#include "setup/binkd_config.h"

#include <vector>

#include "platform/base/text.h"
#include "platform/os/file_lookup.h"

namespace setup {
namespace {

constexpr const char* kDomain = "fidonet";
// The names a mailer gives packets and the bundles of each week day.
constexpr const char* kMailMasks =
    "*.pkt *.PKT *.su? *.mo? *.tu? *.we? *.th? *.fr? *.sa? "
    "*.SU? *.MO? *.TU? *.WE? *.TH? *.FR? *.SA?";

// Blanks separate the words of a line, and quotes or a backslash would upset the quoted values.
// Empty text passes, which is why the host is tested for that separately.
bool FitsBinkdLine(std::string_view text) {
  return text.find_first_of(" \t\"'\\\r\n") == std::string_view::npos;
}

// "2:280/1" gives "2"; an address without a zone, such as "280/1", counts as zone 1.
std::string ZoneOf(std::string_view address) {
  const std::size_t colon = address.find(':');
  return colon == std::string_view::npos ? std::string("1") : std::string(address.substr(0, colon));
}

std::vector<std::string> Words(std::string_view line) {
  const std::vector<std::string_view> words = base::SplitWords(line);
  return {words.begin(), words.end()};
}

}  // namespace

base::Result<std::string> WriteBinkdConfig(const PointSetup& point) {
  const std::string unsecure = UnsecureInbound(point);
  const std::string inbound = InPointFolder(point, point.mail.inbound);
  const std::string outbound = InPointFolder(point, point.mail.outbound);
  const std::string log = os::JoinPath(point.folder, "binkd.log");
  for (const std::string* path : {&point.folder, &inbound, &outbound}) {
    if (!FitsBinkdLine(*path)) {
      return base::Status::Error(
          1, "binkd.conf cannot name the folder \"" + *path + "\": it holds a blank or a quote");
    }
  }
  if (!FitsBinkdLine(point.boss_host) || point.boss_host.empty()) {
    return base::Status::Error(1, "the boss's host \"" + point.boss_host + "\" is not a host name");
  }
  if (!FitsBinkdLine(point.mail.password)) {
    return base::Status::Error(1, "binkd.conf cannot hold a password with blanks or quotes");
  }
  const config::AppConfig& c = point.control.Config;
  // A quoted binkd value ends at the next double quote.
  std::string name = c.UserName.str();
  // Changes the name instead of refusing it: Elin "the" Vasko is written as Elin 'the' Vasko.
  for (char& ch : name) {
    if (ch == '"' || ch == '\\') ch = '\'';
  }
  std::string text;
  auto line = [&text](const std::string& l) { text += l + "\n"; };
  line("# binkd.conf of the point, written by zoltinst. Start it with");
  line("#   binkd -p -P " + point.mail.boss + " " + os::JoinPath(point.folder, kBinkdFileName));
  line("# to poll the boss once and exit, or with -c as a service that only calls out.");
  // The outbound must stay the third word, where ReadBinkdLink looks for it. The last word is the
  // boss's zone, 2 for the boss 2:280/1.
  line(std::string("domain ") + kDomain + " " + outbound + " " + ZoneOf(point.mail.boss));
  std::string addresses = "address";
  // Akas counts from 0, unlike the AkaIndex of an area, where 1 is the first address.
  for (int i = 0; i < AkaCount(point.control); ++i) {
    addresses += " " + c.Akas[i].str() + "@" + kDomain;
  }
  line(addresses);
  line("sysname \"" + name + "'s point\"");
  line("sysop \"" + name + "\"");
  line("location \"-\"");
  line("nodeinfo 115200,TCP,BINKP");
  line("inbound " + inbound);
  line("inbound-nonsecure " + unsecure);
  line("log " + log);
  line("loglevel 4");
  line("conlog 0");
  line("try 3");
  // A point is called by nobody: should binkd be started as a whole (server
  // and client), it listens on this machine only.
  line("bindaddr 127.0.0.1");
  // "-" holds the place of an empty password; ReadBinkdLink turns it back into an empty one.
  const std::string password = point.mail.password.empty() ? "-" : point.mail.password;
  line("node " + point.mail.boss + "@" + kDomain + " " + point.boss_host + ":" +
       std::to_string(point.boss_port) + " " + password);
  // The command sits in single quotes for the shell within double quotes for binkd, so a folder
  // with either quote would end it early. The check on point.folder above rules that out.
  line("exec \"sh -c 'cd " + point.folder + " && zoltmail toss'\" " + kMailMasks);
  return text;
}

std::optional<BinkdLink> ReadBinkdLink(std::string_view binkd_conf) {
  BinkdLink link;
  bool node_seen = false;
  while (!binkd_conf.empty()) {
    const std::size_t end = binkd_conf.find('\n');
    const std::vector<std::string> words = Words(binkd_conf.substr(0, end));
    binkd_conf = end == std::string_view::npos ? std::string_view() : binkd_conf.substr(end + 1);
    if (words.size() >= 2 && words[0] == "inbound") link.inbound = words[1];
    if (words.size() >= 3 && words[0] == "domain") link.outbound = words[2];
    // The first node line is taken as the boss and later ones are ignored. For the inbound and
    // domain lines above, the last one counts.
    if (words.size() < 3 || words[0] != "node" || node_seen) continue;
    node_seen = true;
    // "2:280/1@fidonet" gives "2:280/1". Without an '@' the whole word is kept.
    link.boss = words[1].substr(0, words[1].find('@'));
    const std::string& where = words[2];
    const std::size_t colon = where.rfind(':');
    link.host = where.substr(0, colon);
    if (colon != std::string::npos) {
      bool ok = true;
      unsigned long port = 0;
      for (char ch : where.substr(colon + 1)) {
        // Once false, `ok` stays false, so it does no harm if a very long run of digits wraps
        // `port`. "70000" gets through the loop and is refused by the range test after it. A
        // refused or empty port leaves the default of BinkdLink.
        if (ch < '0' || ch > '9' || port > 65535) ok = false;
        port = port * 10 + static_cast<unsigned long>(ch - '0');
      }
      if (ok && port > 0 && port <= 65535) link.port = static_cast<uint16_t>(port);
    }
    if (words.size() >= 4 && words[3] != "-") link.password = words[3];
  }
  if (!node_seen) return std::nullopt;
  return link;
}

}  // namespace setup
