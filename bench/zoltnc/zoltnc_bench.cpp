// Measures zoltnc against the plain in-memory baseline on synthetic
// nodelists: generates each list, runs both programs as child processes in a
// scratch directory, and prints wall time and peak resident memory (from
// wait4) side by side. Both must produce the same index files.
//
// Usage: zoltnc_bench [entries...] [--runs N] [--keep] [--against OLD_ZOLTNC]
//   entries defaults to 100000 1000000; each program runs N times (default
//   3), the programs taking turns, and the median times and the largest peak
//   are shown. Peak memory is the children's maximum resident set size,
//   each child started from a small process of its own (see child_runner.h).
//   --against runs another build of zoltnc too (an older one, say) and shows
//   it on a line of its own, against the same baseline; its index files must
//   equal this zoltnc's byte for byte.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/zoltnc/child_runner.h"
#include "bench/zoltnc/nodelist_generator.h"

namespace {

struct Measure {
  double seconds = 0;
  double cpu_seconds = 0;  // user and system time of the child
  long peak_kb = 0;
  std::uintmax_t stdout_bytes = 0;
  int status = 0;
};

// Runs `program list` in `directory` with standard output into a file there.
Measure RunChild(nodelist_bench::ChildRunner& runner, const std::string& program,
                 const std::string& directory, const std::string& list,
                 const std::string& stdout_name) {
  std::string out_path = directory + "/" + stdout_name;
  nodelist_bench::ChildMeasure child = runner.Run(program, directory, list, out_path);
  Measure m;
  m.seconds = child.seconds;
  m.cpu_seconds = child.cpu_seconds;
  m.peak_kb = child.peak_kb;
  m.status = child.status;
  std::error_code missing;
  m.stdout_bytes = std::filesystem::file_size(out_path, missing);
  if (missing) m.stdout_bytes = 0;
  return m;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The address files must be equal byte for byte (every address is unique);
// the name files must hold the same names in the same order (equal names
// may come in either order) and the same records.
bool SameIndexes(const std::string& dir, std::string* why) {
  std::string addr_a = Slurp(dir + "/zoltnc.addr"), addr_b = Slurp(dir + "/baseline.addr");
  std::string name_a = Slurp(dir + "/zoltnc.name"), name_b = Slurp(dir + "/baseline.name");
  if (addr_a != addr_b) return *why = "address files differ", false;
  if (name_a.size() != name_b.size()) return *why = "name files differ in size", false;
  std::vector<std::string> records_a, records_b;
  for (std::size_t at = 0; at < name_a.size(); at += 44) {
    if (name_a.compare(at + 8, 36, name_b, at + 8, 36) != 0) {
      return *why = "name order differs at record " + std::to_string(at / 44), false;
    }
    records_a.push_back(name_a.substr(at, 44));
    records_b.push_back(name_b.substr(at, 44));
  }
  std::sort(records_a.begin(), records_a.end());
  std::sort(records_b.begin(), records_b.end());
  if (records_a != records_b) return *why = "name files hold different records", false;
  return true;
}

// The median wall and CPU times (each on its own) and the largest peak.
Measure Median(std::vector<Measure> runs) {
  Measure m = runs.front();
  std::sort(runs.begin(), runs.end(),
            [](const Measure& a, const Measure& b) { return a.seconds < b.seconds; });
  m.seconds = runs[runs.size() / 2].seconds;
  std::sort(runs.begin(), runs.end(),
            [](const Measure& a, const Measure& b) { return a.cpu_seconds < b.cpu_seconds; });
  m.cpu_seconds = runs[runs.size() / 2].cpu_seconds;
  for (const Measure& r : runs) {
    m.peak_kb = std::max(m.peak_kb, r.peak_kb);
    if (r.status != 0) m.status = r.status;
  }
  return m;
}

// One line of the table: a zoltnc build against the baseline.
void PrintRow(const char* label, std::size_t entries, double list_mb, const Measure& a,
              const Measure& b, bool ok, const std::string& why) {
  std::printf("%-7s %9zu %8.1f | %8.3f %8.3f %6.2f | %8.3f %8.3f %6.2f | %9.1f %9.1f | %ju B%s%s\n",
              label, entries, list_mb, a.seconds, b.seconds, a.seconds / b.seconds,
              a.cpu_seconds, b.cpu_seconds, a.cpu_seconds / b.cpu_seconds, a.peak_kb / 1024.0,
              b.peak_kb / 1024.0, a.stdout_bytes, ok ? "" : "  MISMATCH: ", ok ? "" : why.c_str());
}

// Runs `program` (a zoltnc or the baseline) on `list` in `dir`, keeping its
// index files as `prefix`.name and .addr.
Measure RunCompiler(nodelist_bench::ChildRunner& runner, const std::string& program,
                    const std::string& dir, const std::string& list, const std::string& prefix) {
  Measure m = RunChild(runner, program, dir, list, prefix + ".out");
  std::filesystem::rename(dir + "/ZOLTNAME.NL", dir + "/" + prefix + ".name");
  std::filesystem::rename(dir + "/ZOLTADDR.NL", dir + "/" + prefix + ".addr");
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  nodelist_bench::ChildRunner runner;  // before anything grows
  if (!runner.ok()) {
    std::perror("the process that runs the compilers could not be started");
    return 1;
  }
  std::vector<std::size_t> sizes;
  int runs = 3;
  bool keep = false;
  std::string against;
  for (int k = 1; k < argc; ++k) {
    std::string arg = argv[k];
    if (arg == "--runs" && k + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++k]));
    } else if (arg == "--keep") {
      keep = true;
    } else if (arg == "--against" && k + 1 < argc) {
      against = argv[++k];
    } else {
      sizes.push_back(std::strtoull(arg.c_str(), nullptr, 10));
    }
  }
  if (sizes.empty()) sizes = {100000, 1000000};

  std::printf("%-7s %9s %8s | %8s %8s %6s | %8s %8s %6s | %9s %9s | %s\n", "", "entries",
              "list MB", "zoltnc", "baseline", "ratio", "zoltnc", "baseline", "ratio", "zoltnc",
              "baseline", "zoltnc");
  std::printf("%-7s %9s %8s | %8s %8s %6s | %8s %8s %6s | %9s %9s | %s\n", "", "", "",
              "wall s", "wall s", "", "cpu s", "cpu s", "", "peak MB", "peak MB", "stdout");
  bool all_ok = true;
  for (std::size_t entries : sizes) {
    char pattern[] = "/tmp/zoltnc-bench-XXXXXX";
    std::string dir = ::mkdtemp(pattern);
    std::string list = dir + "/NODELIST.GEN";
    {
      std::string text = nodelist_bench::GenerateNodelist(entries);
      std::ofstream(list, std::ios::binary) << text;
    }
    std::vector<Measure> ours, before, base;
    for (int r = 0; r < runs; ++r) {
      if (!against.empty()) before.push_back(RunCompiler(runner, against, dir, list, "before"));
      ours.push_back(RunCompiler(runner, ZOLTNC_PROGRAM, dir, list, "zoltnc"));
      base.push_back(RunCompiler(runner, BASELINE_PROGRAM, dir, list, "baseline"));
    }
    Measure a = Median(ours), b = Median(base);
    std::string why;
    bool ok = a.status == 0 && b.status == 0 && SameIndexes(dir, &why);
    if (a.status != 0 || b.status != 0) why = "a program failed";
    std::uintmax_t records = std::filesystem::file_size(dir + "/zoltnc.addr") / 44;
    if (ok && records != entries) ok = false, why = std::to_string(records) + " records";
    const double list_mb = std::filesystem::file_size(list) / 1048576.0;
    if (!against.empty()) {
      Measure old = Median(before);
      bool same = old.status == 0 && Slurp(dir + "/before.name") == Slurp(dir + "/zoltnc.name") &&
                  Slurp(dir + "/before.addr") == Slurp(dir + "/zoltnc.addr");
      PrintRow("before", entries, list_mb, old, b, same, "index files differ from zoltnc's");
      all_ok = all_ok && same;
    }
    PrintRow(against.empty() ? "" : "now", entries, list_mb, a, b, ok, why);
    std::fflush(stdout);
    all_ok = all_ok && ok;
    if (keep) {
      std::printf("  kept in %s\n", dir.c_str());
    } else {
      std::filesystem::remove_all(dir);
    }
  }
  return all_ok ? 0 : 1;
}
