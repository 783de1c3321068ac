/*
 * Builds the starting values for a point by laying sources over each other: defaults first, then
 * ZOLT.CTL, then the link in binkd.conf, then ZOLTMAIL.CFG. A later source overrides an earlier
 * one, so the order of the blocks decides which value wins. Trouble with ZOLT.CTL or ZOLTMAIL.CFG
 * is reported in the result, and the values gathered so far are still returned.
 */
#include "setup/point_reading.h"

#include <filesystem>

#include "ftn/common/reporter.h"
#include "ftn/config/configuration.h"
#include "ftn/config/mail_settings.h"
#include "platform/os/file_lookup.h"
#include "platform/os/whole_file.h"
#include "setup/binkd_config.h"

namespace setup {

ReadPoint ReadExistingPoint(const std::string& folder, const std::string& editor) {
  ReadPoint read;
  read.point = DefaultPointSetup(folder, editor);
  if (!std::filesystem::exists(os::FindFile(folder, config::kConfigFileName))) return read;
  // Loaded into a local, so that a refused file cannot leave half its values in the defaults.
  config::Configuration control;
  base::Status loaded = config::LoadConfiguration(folder, control, nullptr);
  if (!loaded.ok()) {
    read.found = PointFound::kRejected;
    read.reason = loaded.message();
    if (!read.reason.empty() && read.reason[0] == ftn::kCentre) read.reason.erase(0, 1);
    return read;
  }
  read.found = PointFound::kRead;
  read.point.control = control;
  // The mark belonged to the default folders, which the loaded configuration has just replaced.
  read.point.cut_folder.clear();
  const std::string binkd = os::FindFile(folder, kBinkdFileName);
  if (std::filesystem::exists(binkd)) {
    base::Result<std::string> text = os::ReadWholeFile(binkd);
    // An unreadable binkd.conf is passed over here; PlanPointFiles refuses it later, before
    // anything is written.
    if (text.ok()) {
      if (std::optional<BinkdLink> link = ReadBinkdLink(*text)) {
        read.point.mail.boss = link->boss;
        read.point.boss_host = link->host;
        read.point.boss_port = link->port;
        read.point.mail.password = link->password;
        // A link without a folder keeps the default one.
        if (!link->inbound.empty()) read.point.mail.inbound = link->inbound;
        if (!link->outbound.empty()) read.point.mail.outbound = link->outbound;
      }
    }
  }
  const std::string mail_file = os::FindFile(folder, kMailFileName);
  if (std::filesystem::exists(mail_file)) {
    // zoltmail runs in the point folder: a relative folder is one in it.
    base::Result<std::string> text = os::ReadWholeFile(mail_file);
    // A failed read becomes a settings error, so one test below covers both reading and parsing.
    base::Result<mail::MailSettings> settings =
        text.ok()
            ? mail::ParseMailSettings(*text, mail_file,
                                      [&read](const std::string& path) {
                                        return os::IsDirectory(InPointFolder(read.point, path));
                                      })
            : base::Result<mail::MailSettings>(text.status());
    if (!settings.ok()) {
      read.mail_reason = settings.status().message();
      return read;
    }
    MailFile& m = read.point.mail;
    // From here ZOLTMAIL.CFG overrides boss, password and folders, while host and port stay as
    // binkd.conf gave them.
    m.inbound = settings->inbound;
    m.outbound = settings->outbound;
    m.boss = ftn::FormatAddress(settings->boss);
    m.password = settings->password;
    m.bad_board = settings->bad_board;
    m.dupe_ring = settings->dupe_ring;
    m.log = settings->log;
    m.unpack = settings->unpack;
  }
  return read;
}

}  // namespace setup
