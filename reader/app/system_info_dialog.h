#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tv {
class Program;
}

namespace reader {

// The figures the system-information box shows. A figure that cannot be
// determined is -1.
struct SystemFigures {
  int64_t memory_available = -1;  // bytes
  int64_t largest_block = -1;     // bytes
  int64_t disk_free = -1;         // bytes of the current directory's file system
  int64_t disk_size = -1;
  int version_major = 0;
  int version_minor = 0;
};

// The figures of the running system: the allocator's and the system's free
// memory, the current directory's file system, the kernel release.
SystemFigures CurrentSystemFigures();

// The box's five lines, top to bottom: "Memavail: N bytes", "Maxavail: N
// bytes", "Diskfree: N Kb", "Disksize: N Kb", "DosVersion: 6.22". Disk
// figures are bytes div 1024, so an unknown one (-1) shows as 0 Kb; an
// unknown memory figure shows as 0 bytes.
inline constexpr int kSystemInfoLineCount = 5;
std::array<std::string, kSystemInfoLineCount> SystemInfoTexts(const SystemFigures& figures);

// Runs the system-information box modally.
void RunSystemInfoDialog(tv::Program& program, const SystemFigures& figures);

}  // namespace reader
