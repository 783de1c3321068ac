#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// A version number in the DOS form: major and minor, shown as
// major + minor / 100 with two decimals (6.22; 5.00).
struct SystemVersion {
  int major = 0;
  int minor = 0;
  friend bool operator==(const SystemVersion&, const SystemVersion&) = default;
};

// The leading "major.minor" of a kernel release such as "6.1.0-18-amd64"
// ({6, 1}); a minor above 99 is shown as 99, the most two decimals can say.
// Nothing when the text does not start with a number.
std::optional<SystemVersion> ParseKernelRelease(std::string_view release);

// The running kernel's version (uname), or {0, 0} when it cannot be read.
SystemVersion KernelVersion();

// "6.01", "5.00".
std::string FormatVersion(SystemVersion version);

// The memory a program could still allocate, in the two figures a DOS
// program showed (free memory and the largest free block). Here:
// - largest_block: the larger of the memory the system reports as available
//   (MemAvailable of /proc/meminfo, else the free RAM of sysinfo), since a
//   large request is served by a fresh mapping from the system, and the
//   allocator's top chunk (mallinfo2's keepcost), the one free block of the
//   heap known to be contiguous;
// - total_free: the system's available memory plus the free bytes the
//   allocator holds in its heap (mallinfo2's fordblks).
// So total_free >= largest_block, as on DOS. -1 when nothing can be read.
struct FreeMemory {
  int64_t total_free = -1;
  int64_t largest_block = -1;
};
FreeMemory QueryFreeMemory();

}  // namespace os
