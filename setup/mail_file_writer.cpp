/*
 * Builds the settings text in memory, a line per setting, through a helper that skips empty
 * values.
 */
#include "setup/mail_file_writer.h"

namespace setup {

std::string WriteMailFile(const MailFile& mail) {
  std::string text = "# ZOLTMAIL.CFG: the settings of zoltmail, one \"Key value\" per line.\n";
  auto put = [&text](const char* key, const std::string& value) {
    if (!value.empty()) text += std::string(key) + " " + value + "\n";
  };
  put("Inbound", mail.inbound);
  put("Outbound", mail.outbound);
  put("Boss", mail.boss);
  put("Password", mail.password);
  // 0 means no bad board and is left out, while DupeRing is written even when it is 0.
  if (mail.bad_board != 0) put("BadBoard", std::to_string(mail.bad_board));
  put("DupeRing", std::to_string(mail.dupe_ring));
  put("Log", mail.log);
  put("Unpack", mail.unpack);
  return text;
}

}  // namespace setup
