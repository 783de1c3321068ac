/*
 * Turns a command line into one run of toss, scan, pack or link. RunZoltmail() checks the
 * arguments before it touches a file, has LoadMailJob() fill the job from the control file and the
 * mail settings, then opens the log and hands the job on. The log comes after the load because its
 * path is one of the settings, so earlier errors go to `err` alone. The exit code is 2 for a bad
 * command line, 1 when loading or opening the log fails, and otherwise the command's own.
 */
#include "mail/zoltmail_program.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "ftn/address/address.h"
#include "ftn/common/reporter.h"
#include "ftn/config/configuration.h"
#include "mail/link.h"
#include "mail/mail_log.h"
#include "mail/pack.h"
#include "mail/scan.h"
#include "mail/tosser.h"
#include "platform/base/text.h"
#include "platform/os/file_lookup.h"
#include "platform/os/whole_file.h"

namespace mail {

const char* const kUsage =
    "Usage: zoltmail toss [-c FILE]   toss the inbound's packets and bundles into the\n"
    "                                 message base and the netmail folder\n"
    "       zoltmail scan [-c FILE]   send the messages written here to the boss\n"
    "       zoltmail pack [-c FILE]   pack the message base\n"
    "       zoltmail link [-c FILE]   link the reply chains of the message base\n"
    "\n"
    "FILE is ZOLT.CTL (default: the one in the current folder); ZOLTMAIL.CFG is\n"
    "read from the same folder.\n";

namespace {

// "a/ZOLT.CTL" gives "a" and "/ZOLT.CTL" gives "/". A bare name gives an empty string, which
// stands for the current folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The number of the first line of `text` that holds `value` (blanks around
// it aside), for a message about a value ZOLT.CTL gave; 0 when none does.
int LineOf(std::string_view text, std::string_view value) {
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a further newline `end` is npos and substr() takes all that is left, so a last line
    // with no line end is counted too.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // The CR of a CRLF file has to go before the blanks are trimmed, or blanks in front of it
    // would stay.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (base::TrimBlanks(line) == value) return number;
  }
  return 0;
}

base::Status Fault(const std::string& file, std::string_view text, std::string_view value,
                   const std::string& problem) {
  const int line = LineOf(text, value);
  return base::Status::Error(
      1, file + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " + problem);
}

// The folder is tested without its trailing separator, but `value` is looked up as it was given,
// since that is how the file has it. An empty value gets no line number: the search would stop at
// the first blank line, whichever setting that belongs to.
base::Status CheckFolder(const std::string& file, std::string_view text, std::string_view name,
                         std::string_view value) {
  const std::string folder = config::RemoveTrailingSeparator(value);
  if (folder.empty()) return base::Status::Error(1, file + ": " + std::string(name) + " is empty");
  if (!os::IsDirectory(folder)) {
    return Fault(file, text, value,
                 std::string(name) + " folder " + base::Printable(folder) + " does not exist");
  }
  return base::Status::Ok();
}

}  // namespace

// Stops at the first problem and may leave `job` partly filled, so a caller must not use it after
// an error. It does not set job.log.
base::Status LoadMailJob(const std::string& control_path, MailJob& job) {
  const base::Result<std::string> read = os::ReadWholeFile(control_path);
  if (!read.ok()) {
    const int error = read.status().code();
    return base::Status::Error(error,
                               control_path + ": cannot be read (" + std::strerror(error) + ")");
  }
  const std::string& text = *read;
  // Starts from the defaults, so no value of an earlier load remains.
  job.configuration = config::Configuration();
  if (base::Status parsed = config::ParseConfiguration(text, job.configuration, nullptr);
      !parsed.ok()) {
    std::string message = parsed.message();
    // The parser may put a mark for centred display in front of its message; it has no place in a
    // line of plain text.
    if (!message.empty() && message.front() == ftn::kCentre) message.erase(0, 1);
    return base::Status::Error(1, control_path + ": " + message);
  }
  const config::AppConfig& app = job.configuration.Config;
  bool any_aka = false;
  for (std::size_t i = 0; i < app.Akas.size(); ++i) {
    const std::string_view aka = base::TrimBlanks(app.Akas[i].view());
    if (aka.empty()) continue;
    any_aka = true;
    if (!ftn::ParseAddress(aka)) {
      // Empty slots are skipped but still counted: with slot 1 blank and slot 2 wrong, the message
      // says address 2.
      return Fault(control_path, text, aka,
                   "address " + std::to_string(i + 1) + " \"" + base::Printable(aka) +
                       "\" is not an address (zone:net/node.point, as in 2:467/70.5)");
    }
  }
  if (!any_aka) return base::Status::Error(1, control_path + ": no address is given");
  if (base::Status s = CheckFolder(control_path, text, "MsgBaseDir", app.MsgBaseDir.view());
      !s.ok()) {
    return s;
  }
  if (base::Status s = CheckFolder(control_path, text, "NetmailDir", app.NetmailDir.view());
      !s.ok()) {
    return s;
  }
  const std::string base_dir = config::RemoveTrailingSeparator(app.MsgBaseDir.view());
  std::error_code error;
  // With the error argument this overload does not throw; a path that cannot be examined counts as
  // no message base.
  if (!std::filesystem::is_regular_file(os::FindFile(base_dir, "MSGINFO.BBS"), error)) {
    return Fault(control_path, text, app.MsgBaseDir.view(),
                 "MsgBaseDir " + base::Printable(base_dir) +
                     " holds no message base (no MSGINFO.BBS; zoltbase create makes one)");
  }

  job.control_folder = FolderOf(control_path);
  base::Result<MailSettings> settings =
      ReadMailSettings(os::FindFile(job.control_folder, kMailSettingsFileName));
  if (!settings.ok()) return base::Status::Error(1, settings.status().message());
  job.settings = *settings;
  return base::Status::Ok();
}

int RunZoltmail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const os::Clock& clock) {
  std::string command;
  std::string control_path;
  bool control_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A -c at the end of the line or a second -c fails this test and ends up as "not understood".
    if (args[i] == "-c" && i + 1 < args.size() && !control_given) {
      control_path = args[++i];
      control_given = true;
    } else if (command.empty() &&
               (args[i] == "toss" || args[i] == "scan" || args[i] == "pack" || args[i] == "link")) {
      command = args[i];
    } else {
      err << "zoltmail: " << base::Printable(args[i]) << ": not understood\n" << kUsage;
      return 2;
    }
  }
  // An empty name after -c is refused here. Taking it for "not given" would quietly use the
  // default file instead.
  if (command.empty() || (control_given && control_path.empty())) {
    err << kUsage;
    return 2;
  }
  if (!control_given) control_path = os::FindFile("", config::kConfigFileName);

  MailJob job;
  if (base::Status loaded = LoadMailJob(control_path, job); !loaded.ok()) {
    err << "zoltmail: " << base::Printable(loaded.message()) << "\n";
    return 1;
  }
  StreamMailLog log(out, clock, command);
  if (!job.settings.log.empty()) {
    if (base::Status opened = log.OpenLogFile(job.settings.log); !opened.ok()) {
      err << "zoltmail: " << base::Printable(opened.message()) << "\n";
      return 1;
    }
  }
  // `log` is local, so the pointer is good only until this function returns; the command has
  // finished by then.
  job.log = &log;
  if (command == "toss") return RunToss(job);
  if (command == "scan") return RunScan(job);
  if (command == "pack") return RunPack(job);
  // Only link is left, because the argument loop accepts no other word.
  return RunLink(job);
}

}  // namespace mail
