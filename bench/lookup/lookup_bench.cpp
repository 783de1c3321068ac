// Measures the reader's name lookup in the name index of a synthetic
// nodelist compiled by the compiler itself: each search is timed alone, with
// the index opened and closed as the writer does for every recipient, and
// the median, 99th percentile and worst are printed for names that are in
// the index (typed in lower case), for names that are not, and for one-letter
// beginnings (which match many names, so their time grows with the matches).
//
// Usage: lookup_bench [entries] [searches]   (defaults 1000000 and 10000)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/zoltnc/nodelist_generator.h"
#include "nodelist-compiler/console.h"
#include "nodelist-compiler/nodelist_compiler.h"
#include "platform/os/clock.h"
#include "reader/nodelist/name_index_file.h"
#include "reader/nodelist/nodelist_lookup.h"

namespace {

class NullSink final : public nodelist::OutputSink {
 public:
  void Write(std::string_view) override {}
};

struct Figures {
  double median_us = 0;
  double p99_us = 0;
  double worst_us = 0;
  double matches = 0;  // on average
};

void Print(const char* what, std::size_t count, const Figures& f) {
  std::printf("%-36s %6zu searches  median %8.1f us  p99 %8.1f us  worst %8.1f us  %8.1f matches\n",
              what, count, f.median_us, f.p99_us, f.worst_us, f.matches);
}

struct Search {
  double us = 0;
  std::size_t matches = 0;
};

std::vector<Search> Time(nodelist::NodelistLookup& lookup, const std::vector<std::string>& names) {
  std::vector<Search> searches;
  searches.reserve(names.size());
  for (const std::string& name : names) {
    const auto start = std::chrono::steady_clock::now();
    (void)lookup.IsValid(name);
    const auto end = std::chrono::steady_clock::now();
    searches.push_back(
        {std::chrono::duration<double, std::micro>(end - start).count(), lookup.matches().size()});
  }
  return searches;
}

// The figures of the searches whose match count lies in [low, high).
Figures Summary(const std::vector<Search>& all, std::size_t low, std::size_t high,
                std::size_t* count) {
  std::vector<double> us;
  std::size_t matches = 0;
  for (const Search& s : all) {
    if (s.matches < low || s.matches >= high) continue;
    us.push_back(s.us);
    matches += s.matches;
  }
  *count = us.size();
  Figures f;
  if (us.empty()) return f;
  std::sort(us.begin(), us.end());
  f.median_us = us[us.size() / 2];
  f.p99_us = us[us.size() * 99 / 100];
  f.worst_us = us.back();
  f.matches = static_cast<double>(matches) / static_cast<double>(us.size());
  return f;
}

// Prints the figures of the searches with match counts in [low, high); the
// worst time of them.
double Report(const char* what, const std::vector<Search>& all, std::size_t low = 0,
              std::size_t high = SIZE_MAX) {
  std::size_t count = 0;
  const Figures f = Summary(all, low, high, &count);
  if (count > 0) Print(what, count, f);
  return f.worst_us;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t entries = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  const std::size_t searches = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;

  const bench::TempFolder folder("zolt-lookup-bench");
  if (!folder.ok()) return 1;
  const std::string& dir = folder.path();
  const std::string list = dir + "/NODELIST.001";
  std::ofstream(list, std::ios::binary) << nodelist_bench::GenerateNodelist(entries);
  {
    NullSink sink;
    nodelist::Console console(sink, false);
    os::SystemClock clock;
    nodelist::NodelistCompiler compiler({dir, nodelist::kDefaultSortMemory}, console, clock);
    if (compiler.Run({list}).exit_code != 0) {
      std::fprintf(stderr, "lookup_bench: the nodelist did not compile\n");
      return 1;
    }
  }
  const std::string index_path = dir + "/" + nodelist::kNameIndexFileName;

  // Names spread evenly over the index, typed in lower case.
  nodelist::NameIndexFile index;
  if (!index.Open(index_path) || index.Count() == 0) {
    std::fprintf(stderr, "lookup_bench: no index\n");
    return 1;
  }
  std::vector<std::string> present, absent, initials;
  for (std::size_t k = 0; k < searches; ++k) {
    nodelist::IndexRecord record;
    const uint32_t at = static_cast<uint32_t>(k * index.Count() / searches);
    if (!index.Read(at, record)) continue;
    std::string name(record.name.view());
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    present.push_back(name);
    absent.push_back(name + "qx");
    if (k % 100 == 0 && !name.empty()) initials.push_back(name.substr(0, 1));
  }
  std::printf("index: %u records (%s)\n", index.Count(), index_path.c_str());
  index.Close();

  nodelist::NodelistLookup lookup(index_path);
  (void)Time(lookup, present);  // a first pass brings the index into the page cache
  const std::vector<Search> found = Time(lookup, present);
  const std::vector<Search> missed = Time(lookup, absent);
  const std::vector<Search> first_letter = Time(lookup, initials);
  // The synthetic list repeats names often: a name can have thousands of
  // entries, and gathering them is what costs then, so the names are also
  // shown by their number of matches.
  Report("names in the index", found);
  const double worst_few = Report("  of them with 1..99 matches", found, 1, 100);
  const double worst_some = Report("  of them with 100..999 matches", found, 100, 1000);
  Report("  of them with 1000 or more matches", found, 1000);
  const double worst_missed = Report("names not in the index", missed);
  Report("one-letter beginnings", first_letter);
  const bool fast = worst_few < 1000 && worst_some < 1000 && worst_missed < 1000;
  std::printf("every search with fewer than 1000 matches under a millisecond: %s\n",
              fast ? "yes" : "NO");
  return 0;
}
