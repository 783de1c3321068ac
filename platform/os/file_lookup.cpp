/*
 * Finds and lists directory entries by name, ignoring letter case, on top of opendir, readdir and
 * stat. The listing functions and the fallback of FindFile pass a callback to ForEachEntry, which
 * opens, walks and closes the directory; the callback filters names and decides whether to go on.
 * Kinds are checked with stat on the joined path, so a link counts as its target and a dangling
 * one as nonexistent.
 */
#include "platform/os/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

namespace os {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Consumes name and pattern from the front by recursion; a match needs both to be used up. A dot
// is an ordinary character, so "*.*" does not match a name without one.
bool Match(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    // Lets the star swallow 0, 1, 2 and more characters until the rest fits: "12.msg" against
    // "*.msg" succeeds at skip 2.
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Match(name.substr(skip), pattern.substr(1))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && Lower(pattern[0]) != Lower(name[0])) return false;
  return Match(name.substr(1), pattern.substr(1));
}

std::string DirectoryOrCurrent(std::string_view directory) {
  return directory.empty() ? std::string(".") : std::string(directory);
}

// Visits the names of `directory` until `visit` returns false; false when
// the directory cannot be read.
template <typename Visit>
bool ForEachEntry(std::string_view directory, Visit visit) {
  DIR* handle = ::opendir(DirectoryOrCurrent(directory).c_str());
  if (handle == nullptr) return false;
  while (dirent* entry = ::readdir(handle)) {
    // The next readdir may overwrite d_name, so a visitor must copy a name it keeps.
    if (!visit(std::string_view(entry->d_name))) break;
  }
  ::closedir(handle);
  return true;
}

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  std::string path(directory);
  if (path.back() != '/' && path.back() != '\\')
    path.push_back('/');
  else
    path.back() = '/';
  path.append(name);
  return path;
}

std::string FindFile(std::string_view directory, std::string_view name) {
  std::string exact = JoinPath(directory, name);
  // An exact hit wins over entries that differ only in case and spares the directory scan.
  if (Exists(exact)) return exact;
  std::string found;
  ForEachEntry(directory, [&](std::string_view entry) {
    if (EqualsIgnoringCase(entry, name)) {
      found = JoinPath(directory, entry);
      return false;
    }
    return true;
  });
  return found.empty() ? exact : found;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  return Match(name, pattern);
}

std::vector<std::string> ListFiles(std::string_view directory, std::string_view pattern) {
  std::vector<std::string> names;
  ForEachEntry(directory, [&](std::string_view entry) {
    if (Match(entry, pattern) && IsRegularFile(JoinPath(directory, entry))) {
      names.emplace_back(entry);
    }
    return true;
  });
  return names;
}

std::vector<std::string> ListNames(std::string_view directory, std::string_view pattern) {
  std::vector<std::string> names;
  ForEachEntry(directory, [&](std::string_view entry) {
    if (Match(entry, pattern)) names.emplace_back(entry);
    return true;
  });
  return names;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ListDirectory(std::string_view directory, std::vector<DirectoryEntry>& entries) {
  // Cleared before the directory is opened, so a failure leaves no entries of an earlier call.
  entries.clear();
  const std::string dir = DirectoryOrCurrent(directory);
  return ForEachEntry(dir, [&](std::string_view name) {
    if (name != "." && name != "..") {
      entries.push_back({std::string(name), IsDirectory(JoinPath(dir, name))});
    }
    return true;
  });
}

}  // namespace os
