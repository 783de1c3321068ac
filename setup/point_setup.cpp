/*
 * Supplies the default point and the small path and address helpers that reading, checking and
 * writing share.
 */
#include "setup/point_setup.h"

#include "platform/os/file_lookup.h"

namespace setup {

// The boss is left empty, so CheckPoint refuses these defaults until the user has filled them in.
PointSetup DefaultPointSetup(const std::string& folder, const std::string& editor) {
  PointSetup point;
  point.folder = folder;
  config::AppConfig& c = point.control.Config;
  SetFolder(c.MsgBaseDir, os::JoinPath(folder, "msgbase"), point.cut_folder);
  SetFolder(c.NetmailDir, os::JoinPath(folder, "netmail"), point.cut_folder);
  SetFolder(c.ToolsDir, folder, point.cut_folder);
  c.EditorProgram = editor;
  c.TossCommand = "zoltmail toss";
  c.ScanCommand = "zoltmail scan";
  c.PackCommand = "zoltmail pack";
  c.LinkCommand = "zoltmail link";
  c.ReplyLines[0] = "Hello %FirstTo, on %Date %Time %From wrote:";
  c.ReplyCount = 1;
  c.QuoteInitials = true;
  c.QuoteControlLines = false;
  c.AreaStatistics = false;
  point.mail.inbound = os::JoinPath(folder, "inbound");
  point.mail.outbound = os::JoinPath(folder, "outbound");
  point.mail.log = os::JoinPath(folder, "zoltmail.log");
  return point;
}

void SetFolder(config::Text70& line, const std::string& path, std::string& cut_folder) {
  line = path;
  // Only the first path that is too long is remembered. With a capacity of 70, a path of 70
  // characters passes and one of 71 is noted.
  if (path.size() > config::Text70::kCapacity && cut_folder.empty()) cut_folder = path;
}

std::string UnsecureInbound(const PointSetup& point) {
  return os::JoinPath(point.folder, "unsecure");
}

std::string InPointFolder(const PointSetup& point, const std::string& path) {
  // An empty path stays empty; joining it would turn "not given" into the point folder.
  if (path.empty() || path[0] == '/') return path;
  return os::JoinPath(point.folder, path);
}

// Entries after a gap are not counted: with 1, 2 and 4 filled, the result is 2.
int AkaCount(const config::Configuration& control) {
  int count = 0;
  while (count < config::kMaxAkas && !control.Config.Akas[count].empty()) ++count;
  return count;
}

}  // namespace setup
