#pragma once

// File systems for tests of what happens when the disk is full or cannot be
// written: a small tmpfs and a read-only view of a folder. Both need the
// right to mount (root); without it ok() is false and the test skips.
// Header only: tests of several modules include it.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace os::testing {

class ScratchMount {
 public:
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;
  ~ScratchMount() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) ::rmdir(path_.c_str());
  }
  bool ok() const { return mounted_; }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 protected:
  ScratchMount() {
    char pattern[] = "/tmp/zolt-mount-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  std::string path_;
  bool mounted_ = false;
};

// A tmpfs of `bytes` (rounded up to whole pages).
class SmallFileSystem : public ScratchMount {
 public:
  explicit SmallFileSystem(std::size_t bytes) {
    if (path_.empty() || ::geteuid() != 0) return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }

  // Fills the free space with a file of its own, so that the next write
  // that needs a new block fails with ENOSPC; `leave` bytes stay free.
  bool Fill(std::size_t leave = 0) const {
    const std::string filler = File(".filler");
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    std::vector<char> chunk(4096, 'f');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    while (::write(fd, chunk.data(), 1) > 0) {
    }
    bool full = errno == ENOSPC;
    if (full && leave > 0) {
      off_t size = ::lseek(fd, 0, SEEK_END);
      const off_t cut = size > static_cast<off_t>(leave) ? size - static_cast<off_t>(leave) : 0;
      full = ::ftruncate(fd, cut) == 0;
    }
    ::close(fd);
    return full;
  }
};

// `source` seen through a read-only bind mount.
class ReadOnlyView : public ScratchMount {
 public:
  explicit ReadOnlyView(const std::string& source) {
    if (path_.empty() || ::geteuid() != 0) return;
    if (::mount(source.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    mounted_ = true;
    if (::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      ::umount2(path_.c_str(), MNT_DETACH);
      mounted_ = false;
    }
  }
};

}  // namespace os::testing
