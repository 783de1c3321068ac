/*
 * Turns what the kernel and the allocator report into the version and memory figures of a DOS
 * program. The release text from uname goes through a bounded digit reader into major and minor,
 * and an unreadable one becomes 0.00. The memory query combines the system's figure with the
 * heap's and falls back to the heap alone when the system gives none.
 */
#include "platform/os/system_info.h"

#include <malloc.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace os {
namespace {

// Reads a leading decimal number; false when there is none.
bool ReadNumber(std::string_view text, std::size_t* pos, int* value) {
  std::size_t start = *pos;
  long long v = 0;
  while (*pos < text.size() && text[*pos] >= '0' && text[*pos] <= '9') {
    // From 1000000 on, further digits are consumed but not added, so v stays below 10000000 and
    // fits an int however long the number is.
    if (v < 1000000) v = v * 10 + (text[*pos] - '0');
    ++*pos;
  }
  *value = static_cast<int>(v);
  return *pos > start;
}

// The system's available memory in bytes, or -1.
int64_t SystemAvailableBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    long long kb = 0;
    if (std::sscanf(line.c_str(), "MemAvailable: %lld kB", &kb) == 1) return kb * 1024;
  }
  struct sysinfo info;
  if (::sysinfo(&info) == 0) {
    // freeram counts units of mem_unit bytes; both are widened first so that the product cannot
    // overflow 32 bits.
    return static_cast<int64_t>(info.freeram) * static_cast<int64_t>(info.mem_unit);
  }
  return -1;
}

}  // namespace

std::optional<SystemVersion> ParseKernelRelease(std::string_view release) {
  SystemVersion v;
  std::size_t pos = 0;
  if (!ReadNumber(release, &pos, &v.major)) return std::nullopt;
  if (pos < release.size() && release[pos] == '.') {
    ++pos;
    if (!ReadNumber(release, &pos, &v.minor)) v.minor = 0;
  }
  v.minor = std::min(v.minor, 99);
  return v;
}

SystemVersion KernelVersion() {
  struct utsname name;
  if (::uname(&name) != 0) return {};
  return ParseKernelRelease(name.release).value_or(SystemVersion{});
}

std::string FormatVersion(SystemVersion version) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d", version.major, version.minor);
  return buf;
}

FreeMemory QueryFreeMemory() {
  FreeMemory m;
  struct mallinfo2 heap = ::mallinfo2();
  int64_t system = SystemAvailableBytes();
  int64_t heap_free = static_cast<int64_t>(heap.fordblks);
  int64_t top_chunk = static_cast<int64_t>(heap.keepcost);
  if (system < 0) {
    m.total_free = heap_free;
    m.largest_block = top_chunk;
    return m;
  }
  m.total_free = system + heap_free;
  // The top chunk is already part of heap_free, so the larger of the two can never exceed
  // total_free.
  m.largest_block = std::max(system, top_chunk);
  return m;
}

}  // namespace os
