/*
 * Gives tests a scratch folder that lives as long as its TempDir object, and runs the
 * non-interactive set-up inside the test process. A test builds its arguments with BasicArgs and
 * Joined, hands them to RunNonInteractiveSetup and then looks at the returned Run and at the files
 * in the folder.
 */
#pragma once

// Helpers of the set-up's tests: a temporary folder and whole-file access.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "setup/non_interactive.h"
#include "setup/setup_options.h"

namespace setup::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolt-setup-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp writes the final name over the X's, so it needs a writable buffer ending in NUL. If
    // it fails, path_ stays empty and the destructor removes nothing.
    if (char* made = ::mkdtemp(buffer.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, just like an empty file.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// zoltinst --non-interactive FOLDER ARGS...: the exit code, with what it
// printed.
struct Run {
  int code = -1;
  std::string out;
  std::string err;
};
inline Run RunNonInteractiveSetup(const std::string& folder, std::vector<std::string> args) {
  args.insert(args.begin(), {"--non-interactive", folder});
  Run run;
  std::ostringstream out, err;
  // A rejected argument list ends here with code 2 and the parser's message in err;
  // RunNonInteractive is not called.
  base::Result<SetupOptions> options = ParseSetupOptions(args);
  if (!options.ok()) {
    run.code = 2;
    run.err = options.status().message();
    return run;
  }
  run.code = RunNonInteractive(*options, "nano", out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The settings every test point needs.
inline std::vector<std::string> BasicArgs() {
  return {"--name",  "Elin Vasko",  "--address",       "2:280/1.7",  "--boss",
          "2:280/1", "--boss-host", "127.0.0.1:24555", "--password", "SECRET"};
}

inline std::vector<std::string> Joined(std::vector<std::string> a,
                                       const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace setup::testing
