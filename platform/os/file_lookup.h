#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os {

// Joins a directory and a file name with "/". An empty directory means the
// current directory. A trailing "/" or "\" of the directory is not doubled.
std::string JoinPath(std::string_view directory, std::string_view name);

// The path of `name` in `directory`: the exact name when it exists, else the
// first entry of the directory whose name equals it in any letter case, else
// the exact name (so that creating or reporting it uses the name as given).
std::string FindFile(std::string_view directory, std::string_view name);

// True when `name` matches the DOS-style `pattern` ("*.msg", "?" and "*"),
// ignoring letter case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The names of the regular files of `directory` matching `pattern`, in the
// order the directory lists them. An unreadable directory gives none.
std::vector<std::string> ListFiles(std::string_view directory, std::string_view pattern);

// The names of every entry of `directory` matching `pattern`, whatever it
// is (file, folder, link, pipe), in the order the directory lists them: the
// names that are taken. An unreadable directory gives none.
std::vector<std::string> ListNames(std::string_view directory, std::string_view pattern);

// An entry of a directory listing; links count as what they point to.
struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
};

// Every entry of `directory` but "." and "..", in the order the directory
// lists them; false (and nothing) when the directory cannot be read.
bool ListDirectory(std::string_view directory, std::vector<DirectoryEntry>& entries);

// Whether `path` is a directory (following links).
bool IsDirectory(const std::string& path);

}  // namespace os
