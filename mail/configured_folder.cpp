/*
 * Turns a configured folder into a usable path; an empty one stays empty instead of becoming the
 * control folder.
 */
#include "mail/configured_folder.h"

#include "ftn/config/configuration.h"
#include "platform/os/file_lookup.h"

namespace mail {

std::string ConfiguredFolder(const MailJob& job, std::string_view folder) {
  std::string path = config::RemoveTrailingSeparator(folder);
  if (path.empty() || path.starts_with('/')) return path;
  return os::JoinPath(job.control_folder, path);
}

}  // namespace mail
