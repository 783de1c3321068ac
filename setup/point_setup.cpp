#include "setup/point_setup.h"

#include "platform/os/file_lookup.h"

namespace setup {

PointSetup DefaultPointSetup(const std::string& folder, const std::string& editor) {
  PointSetup point;
  point.folder = folder;
  config::AppConfig& c = point.control.Config;
  c.MsgBaseDir = os::JoinPath(folder, "msgbase");
  c.NetmailDir = os::JoinPath(folder, "netmail");
  c.EditorProgram = editor;
  c.ToolsDir = folder;
  c.TossCommand = "zoltmail toss";
  c.ScanCommand = "zoltmail scan";
  c.PackCommand = "zoltmail pack";
  c.LinkCommand = "zoltmail link";
  c.ReplyLines[0] = "On %Date %Time, %From wrote to %To:";
  c.ReplyCount = 1;
  c.QuoteInitials = true;
  c.QuoteControlLines = false;
  c.AreaStatistics = false;
  point.mail.inbound = os::JoinPath(folder, "inbound");
  point.mail.outbound = os::JoinPath(folder, "outbound");
  point.mail.log = os::JoinPath(folder, "zoltmail.log");
  return point;
}

int AkaCount(const config::Configuration& control) {
  int count = 0;
  while (count < config::kMaxAkas && !control.Config.Akas[count].empty()) ++count;
  return count;
}

}  // namespace setup
